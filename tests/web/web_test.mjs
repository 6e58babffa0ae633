// The web page in Debian's headless Chromium, beside the native program: the same key scripts
// give the same screens dot for dot, designs survive a reload, uploads load, and downloads,
// page pictures and printed sheets are what the native program makes.
//
//   node --test web_test.mjs   with VELLOMIR_PAGE (the built page's folder), VELLOMIR (the
//   native binary), VELLOMIR_RESOURCES, VELLOMIR_WORK (a scratch folder) and optionally
//   CHROMIUM (default /usr/bin/chromium) in the environment; VELLOMIR_PICTURE is where the
//   README's picture of the page goes (default VELLOMIR_WORK/page.png; make docs names
//   docs/web-page.png).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { ParseKeyScript, Press, WithShiftArrows } from './key_script.mjs';
import { ServePage } from './page_server.mjs';
import { DifferingDots, kScreenHeight, kScreenWidth, ReadPbm, ReadScreenPbm,
         WritePbm } from './screens.mjs';

const kHere = path.dirname(fileURLToPath(import.meta.url));
const kScenarios = path.join(kHere, 'scenarios');
const kScripts = path.join(kHere, 'scripts');

function Required(name) {
  const value = process.env[name];
  if (!value) throw new Error(name + ' must be set (make test-web sets it)');
  return path.resolve(value);
}
const kPage = Required('VELLOMIR_PAGE');
const kVellomir = Required('VELLOMIR');
const kResources = Required('VELLOMIR_RESOURCES');
const kWork = Required('VELLOMIR_WORK');
const kChromium = process.env.CHROMIUM || '/usr/bin/chromium';
const kPicture = process.env.VELLOMIR_PICTURE ? path.resolve(process.env.VELLOMIR_PICTURE)
                                              : path.join(kWork, 'page.png');
const kKeyTimeoutMs = 20000;

let server;
let browser;
let pageErrors = [];

before(async () => {
  fs.rmSync(kWork, { recursive: true, force: true });
  fs.mkdirSync(kWork, { recursive: true });
  server = await ServePage(kPage);
  browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    // Chromium runs as root (as CI does) only without its sandbox; a small /dev/shm must not
    // crash it.
    args: ['--disable-dev-shm-usage',
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// A scratch folder of the test's own.
function Folder(name) {
  const folder = path.join(kWork, name);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}

// --- The native program ---

function RunNative(args) {
  execFileSync(kVellomir, ['--resources', kResources, ...args], { stdio: 'pipe' });
}

// The screen the native program waits on when the script has run out.
function NativeScreen(script, drive, name) {
  const shot = path.join(kWork, name + '-native.pbm');
  RunNative(['--headless', '--keys', script, '--drive', 'C=' + drive, '--screenshot', shot]);
  return ReadScreenPbm(shot);
}

// --- The page ---

// A browser profile of its own: its own drive C: in the browser's storage, its own downloads.
async function NewProfile(downloads) {
  return browser.createBrowserContext(
    downloads ? { downloadBehavior: { policy: 'allow', downloadPath: downloads } } : {});
}

// Errors the page reports, and the questions it asks (each answered yes) in page.dialogs.
function WatchErrors(page) {
  page.dialogs = [];
  page.on('dialog', async (dialog) => {
    page.dialogs.push(dialog.type());
    await dialog.accept();
  });
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(message.text());
  });
}

function WaitForKeys(page, count) {
  return page.waitForFunction((n) => window.vellomir && window.vellomir.waitingAfterKeys === n,
                              { polling: 5, timeout: kKeyTimeoutMs }, count);
}

// The page started, with no delay units, waiting on the main menu.
async function OpenPage(profile) {
  const page = await profile.newPage();
  WatchErrors(page);
  await page.goto(server.url + '?delay-us=0');
  await WaitForKeys(page, 0);
  await page.focus('#screen');
  return page;
}

// The main menu's bar, page by page, where the last script typed left it (@menu walks from it);
// a page (re)loaded starts the program again, the bar on the first row.
const menuBars = new WeakMap();

async function Reload(page) {
  menuBars.delete(page);
  await page.reload();
  await WaitForKeys(page, 0);
  await page.focus('#screen');
}

// Types a script the way the headless runner does: each key once the program waits for it.
// `change` may make other presses of the same keys.
async function TypeScript(page, script, change = (presses) => presses) {
  if (!menuBars.has(page)) menuBars.set(page, { bar: 0 });
  const presses = change(ParseKeyScript(fs.readFileSync(script, 'latin1'), menuBars.get(page)));
  const before = await page.evaluate(() => window.vellomir.waitingAfterKeys);
  const devtools = await page.createCDPSession();
  for (let i = 0; i < presses.length; ++i) {
    await Press(page, devtools, presses[i]);
    try {
      await WaitForKeys(page, before + i + 1);
    } catch (error) {
      const state = await page.evaluate(() => JSON.stringify(window.vellomir));
      throw new Error(`${path.basename(script)}: key ${i + 1} (${JSON.stringify(presses[i])}) ` +
                      `was not taken: ${error.message}; the page: ${state.slice(0, 200)}`);
    }
  }
  await devtools.detach();
}

// The screen as the program's first wait after the last key showed it.
async function PageScreen(page) {
  const lit = await page.evaluate(() => {
    const rgba = window.vellomir.screenAtWait.rgba;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += rgba[i] ? '1' : '0';
    return text;
  });
  return { width: kScreenWidth, height: kScreenHeight, dots: Uint8Array.from(lit, Number) };
}

// What the canvas itself shows now.
async function CanvasScreen(page) {
  const lit = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += rgba[i] ? '1' : '0';
    return text;
  });
  return { width: kScreenWidth, height: kScreenHeight, dots: Uint8Array.from(lit, Number) };
}

function AssertSameScreen(web, native, name) {
  const differing = DifferingDots(web, native);
  if (differing) {
    WritePbm(path.join(kWork, name + '-web.pbm'), web, false);
    assert.fail(`${name}: ${differing} dots differ from the native screen; see ${kWork}/${name}` +
                '-web.pbm and -native.pbm');
  }
}

async function DriveFile(page, name) {
  const bytes = await page.evaluate((file) => {
    const path = '/drive/' + file;
    return window.Module.FS.analyzePath(path).exists
        ? Array.from(window.Module.FS.readFile(path)) : null;
  }, name);
  return bytes && Buffer.from(bytes);
}

async function DriveNames(page) {
  return page.evaluate(() => window.Module.FS.readdir('/drive').filter((n) => !n.startsWith('.')));
}

async function DriveStores(page) {
  return page.evaluate(() => window.vellomir.driveStores);
}

function WaitForStoreAfter(page, stores) {
  return page.waitForFunction((n) => window.vellomir.driveStores > n,
                              { polling: 10, timeout: kKeyTimeoutMs }, stores);
}

// A file the page offered for download, once the browser has finished writing it.
async function Downloaded(folder, name) {
  const file = path.join(folder, name);
  for (let tries = 0; tries < 200; ++tries) {
    if (fs.existsSync(file) && !fs.readdirSync(folder).some((n) => n.endsWith('.crdownload'))) {
      return fs.readFileSync(file);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('no download ' + name + ' in ' + folder);
}

// A PNG decoded by the browser: ink where a dot is darker than mid-grey.
async function InkOfPng(page, bytes) {
  const { width, height, packed } = await page.evaluate(async (base64) => {
    const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([data], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 32) {
      let byte = 0;
      for (let bit = 0; bit < 8 && i + 4 * bit < rgba.length; ++bit) {
        if (rgba[i + 4 * bit] < 128) byte |= 0x80 >> bit;
      }
      text += String.fromCharCode(byte);
    }
    return { width: bitmap.width, height: bitmap.height, packed: btoa(text) };
  }, bytes.toString('base64'));
  const bits = Buffer.from(packed, 'base64');
  const dots = new Uint8Array(width * height);
  for (let i = 0; i < dots.length; ++i) dots[i] = (bits[i >> 3] >> (7 - (i & 7))) & 1;
  return { width, height, dots };
}

// --- The tests ---

describe('the same screens as the native program', () => {
  const cases = [
    { name: 'startup', steady: true },
    { name: 'place_symbol' },
    { name: 'shapes' },
    { name: 'text' },
    { name: 'options' },
    { name: 'undo' },  // Ctrl keys
    { name: 'place_symbol', title: 'place_symbol, fine moves with Shift+arrows',
      change: WithShiftArrows },
  ];
  for (const { name, title, steady, change } of cases) {
    test(title || name, async () => {
      const script = path.join(kScenarios, name + '.keys');
      const native = NativeScreen(script, Folder(name + '-drive'), name);
      const profile = await NewProfile();
      const page = await OpenPage(profile);
      await TypeScript(page, script, change);
      AssertSameScreen(await PageScreen(page), native, name);
      if (steady) AssertSameScreen(await CanvasScreen(page), native, name + '-canvas');
      await profile.close();
    });
  }

  test('the canvas is shown at a whole scale, each line twice as tall as a dot is wide',
       async () => {
    const profile = await NewProfile();
    const page = await OpenPage(profile);
    for (const [width, height] of [[1400, 900], [800, 600], [2600, 1800]]) {
      await page.setViewport({ width, height });
      const box = await page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().toJSON());
      const scale = box.width / kScreenWidth;
      assert.ok(Number.isInteger(scale) && scale >= 1, `${width}x${height}: scale ${scale}`);
      assert.equal(box.height, 2 * kScreenHeight * scale, `${width}x${height}`);
    }
    await profile.close();
  });
});

describe('drive C: in the browser', () => {
  test('a design saved, the page reloaded and the design loaded again is the same file',
       async () => {
    const nativeDrive = Folder('save-native-drive');
    RunNative(['--headless', '--keys', path.join(kScripts, 'save.keys'),
               '--drive', 'C=' + nativeDrive]);
    const [savedName] = fs.readdirSync(nativeDrive);
    const nativeFile = fs.readFileSync(path.join(nativeDrive, savedName));

    const profile = await NewProfile();
    const page = await OpenPage(profile);
    let stores = await DriveStores(page);
    await TypeScript(page, path.join(kScripts, 'save.keys'));
    await WaitForStoreAfter(page, stores);
    const saved = await DriveFile(page, savedName);
    assert.ok(saved, 'the page saved ' + savedName);
    assert.deepEqual(saved, nativeFile, 'the page saves what the native program saves');

    await Reload(page);
    assert.deepEqual(page.dialogs, [], 'a saved page is left without a question');
    assert.deepEqual(await DriveNames(page), [savedName]);
    assert.deepEqual(await DriveFile(page, savedName), saved, 'kept through the reload');

    const loadScript = path.join(kScripts, 'load.keys');
    stores = await DriveStores(page);
    await TypeScript(page, loadScript);
    AssertSameScreen(await PageScreen(page), NativeScreen(loadScript, nativeDrive, 'load'),
                     'load');
    await TypeScript(page, path.join(kScripts, 'save_again.keys'));
    await WaitForStoreAfter(page, stores);
    assert.deepEqual(await DriveFile(page, savedName), saved, 'saved again unchanged');
    await profile.close();
  });

  test('an uploaded page file loads as it does in the native program', async () => {
    const nativeDrive = Folder('upload-native-drive');
    RunNative(['--headless', '--keys', path.join(kScripts, 'save_shapes.keys'),
               '--drive', 'C=' + nativeDrive]);
    const [madeName] = fs.readdirSync(nativeDrive);
    const uploadFolder = Folder('upload');
    const uploadName = madeName.toUpperCase();
    fs.copyFileSync(path.join(nativeDrive, madeName), path.join(uploadFolder, uploadName));

    const profile = await NewProfile();
    const page = await OpenPage(profile);
    const stores = await DriveStores(page);
    const input = await page.$('#upload');
    await input.uploadFile(path.join(uploadFolder, uploadName));
    await page.waitForFunction(() =>
      document.getElementById('upload-result').textContent.startsWith('Stored in C:'));
    await WaitForStoreAfter(page, stores);
    assert.deepEqual(await DriveFile(page, uploadName),
                     fs.readFileSync(path.join(uploadFolder, uploadName)));

    await page.focus('#screen');
    const loadScript = path.join(kScripts, 'load.keys');
    await TypeScript(page, loadScript);
    AssertSameScreen(await PageScreen(page), NativeScreen(loadScript, nativeDrive, 'upload'),
                     'upload');
    await Reload(page);
    assert.deepEqual(await DriveNames(page), [uploadName], 'kept through the reload');
    await profile.close();
  });

  test('uploads: no name that is no DOS name, and one file for a DOS name in any case',
       async () => {
    const folder = Folder('upload-names');
    const profile = await NewProfile();
    const page = await OpenPage(profile);
    const input = await page.$('#upload');
    const cases = [
      { file: 'a long name.page', bytes: 'x', drive: [], result: 'Not a DOS name' },
      { file: 'CON.PG1', bytes: 'x', drive: [], result: 'Not a DOS name' },
      { file: 'Dog.pg1', bytes: 'first', drive: ['DOG.PG1'], result: 'Stored in C: DOG.PG1' },
      { file: 'dog.PG1', bytes: 'second', drive: ['DOG.PG1'], result: 'Stored in C: DOG.PG1' },
      // A name as the program may have written it, replaced by the upload of the same name.
      { file: 'cat.pg1', bytes: 'upload', before: 'Cat.pg1', drive: ['CAT.PG1', 'DOG.PG1'],
        result: 'Stored in C: CAT.PG1' },
    ];
    for (const { file, bytes, before, drive, result } of cases) {
      if (before) {
        await page.evaluate((name) => window.Module.FS.writeFile('/drive/' + name, 'held'), before);
      }
      const subfolder = path.join(folder, String(cases.findIndex((c) => c.file === file)));
      fs.mkdirSync(subfolder);
      fs.writeFileSync(path.join(subfolder, file), bytes);
      await page.$eval('#upload-result', (line) => { line.textContent = ''; });
      await input.uploadFile(path.join(subfolder, file));
      await page.waitForFunction((text) =>
        document.getElementById('upload-result').textContent.includes(text), {}, result);
      assert.deepEqual((await DriveNames(page)).sort(), drive, file);
    }
    assert.equal((await DriveFile(page, 'DOG.PG1')).toString(), 'second');
    await profile.close();
  });

  test('downloads: a page file as the drive holds it, its page as the native PNG', async () => {
    const downloads = Folder('downloads');
    const profile = await NewProfile(downloads);
    const page = await OpenPage(profile);
    const stores = await DriveStores(page);
    await TypeScript(page, path.join(kScripts, 'save.keys'));
    await WaitForStoreAfter(page, stores);
    const [savedName] = await DriveNames(page);
    const held = await DriveFile(page, savedName);

    await page.click(`button[data-file="${savedName}"]`);
    assert.deepEqual(await Downloaded(downloads, savedName), held);

    const heldFile = path.join(Folder('downloads-native'), savedName);
    fs.writeFileSync(heldFile, held);
    const nativePicture = path.join(kWork, 'downloads-native', 'page.pbm');
    execFileSync(kVellomir, ['convert', heldFile, nativePicture], { stdio: 'pipe' });
    const nativePage = ReadPbm(nativePicture);

    await page.click(`button[data-png="${savedName}"]`);
    const pngName = savedName.replace('.', '-') + '.png';
    const picture = await InkOfPng(page, await Downloaded(downloads, pngName));
    assert.equal(DifferingDots(picture, nativePage), 0, 'the page file as PNG');

    assert.equal(await page.title(), 'VELLOMIR \u2014 WEB page 1 of 1');
    // The README's picture of the page: the screen at twice its size beside the drive's files.
    await page.setViewport({ width: 1700, height: 940 });
    await page.screenshot({ path: kPicture });
    await page.click('#current-png');
    const current = await InkOfPng(page, await Downloaded(downloads, 'WEB-page-1-of-1.png'));
    assert.equal(DifferingDots(current, nativePage), 0, 'the page being edited as PNG');
    await profile.close();
  });
});

test('the keys the program takes are not the browser\'s; the others are', async () => {
  const profile = await NewProfile();
  const page = await OpenPage(profile);
  // Seen after the program's listener on the canvas.
  await page.evaluate(() => {
    window.addEventListener('keydown', (event) => {
      window.lastKeyPrevented = event.defaultPrevented;
    });
  });
  const cases = [
    { keys: ['F5'], prevented: true },         // a reload
    { keys: ['Tab'], prevented: true },        // the focus to the next button
    { keys: ['Backspace'], prevented: true },
    { keys: ['Control', 'KeyS'], prevented: true },  // the browser's save
    { keys: ['Alt', 'KeyF'], prevented: true },      // the browser's menu
    { keys: ['F12'], prevented: false },
    { keys: ['Shift'], prevented: false },
  ];
  for (const { keys, prevented } of cases) {
    for (const key of keys) await page.keyboard.down(key);
    for (const key of [...keys].reverse()) await page.keyboard.up(key);
    assert.equal(await page.evaluate(() => window.lastKeyPrevented), prevented, keys.join('+'));
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await profile.close();
});

test('at the window\'s delay unit, Esc during the title goes straight to the main menu',
     async () => {
  const kSkippedTitleMs = 8000;  // the title's pauses last about 19 s
  const profile = await NewProfile();
  const page = await profile.newPage();
  WatchErrors(page);
  await page.goto(server.url);
  await page.waitForFunction(() => window.vellomir && window.vellomir.platform !== 0);
  await page.focus('#screen');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.vellomir.waitingAfterKeys === 0,
                             { polling: 10, timeout: kSkippedTitleMs });
  const native = NativeScreen(path.join(kScenarios, 'startup.keys'), Folder('skip-drive'),
                              'skip');
  AssertSameScreen(await PageScreen(page), native, 'skip');
  await profile.close();
});

test('the script, its WebAssembly and its data are fetched once each, by the page\'s preloads',
     async () => {
  const profile = await NewProfile();
  const page = await OpenPage(profile);
  const fetched = await page.evaluate(() => performance.getEntriesByType('resource').map(
      (entry) => [new URL(entry.name).pathname, entry.initiatorType]));
  for (const file of ['/vellomir.js', '/vellomir.wasm', '/vellomir.data']) {
    assert.deepEqual(fetched.filter(([name]) => name === file), [[file, 'link']], file);
  }
  await profile.close();
});

test('leaving a page with changes not saved asks first', async () => {
  const profile = await NewProfile();
  const page = await OpenPage(profile);
  await Reload(page);
  assert.deepEqual(page.dialogs, [], 'nothing to lose at the start');
  await TypeScript(page, path.join(kScenarios, 'place_symbol.keys'));
  await Reload(page);
  assert.deepEqual(page.dialogs, ['beforeunload']);
  await profile.close();
});

test('a printed job is offered as the native virtual printer\'s sheet', async () => {
  const script = path.join(kScripts, 'print.keys');
  const printed = Folder('print-native');
  RunNative(['--headless', '--keys', script, '--drive', 'C=' + Folder('print-native-drive'),
             '--printer', 'image:' + printed]);
  const nativeSheet = fs.readFileSync(path.join(printed, 'print-0001.png'));

  const downloads = Folder('print-downloads');
  const profile = await NewProfile(downloads);
  const page = await OpenPage(profile);
  await TypeScript(page, script);
  await page.waitForFunction(() => window.vellomir.printerJobs.length === 1);
  await page.click('button[data-job="print-0001.png"]');
  const sheet = await InkOfPng(page, await Downloaded(downloads, 'print-0001.png'));
  const native = await InkOfPng(page, nativeSheet);
  assert.equal(sheet.width, native.width);
  assert.equal(sheet.height, native.height);
  assert.equal(DifferingDots(sheet, native), 0, 'the sheet');
  await profile.close();
});

test('the page reported no error', () => {
  assert.deepEqual(pageErrors, []);
});
