// The page around the program: the screen's size, the state the program reports, drive C:'s
// files (upload, download, pages as PNG) and the printer's jobs. Loaded before vellomir.js,
// which finds `Module` here.
(function () {
'use strict';

const kScreenWidth = 640;
const kScreenHeight = 200;
const kPageWidth = 960;
const kPageHeight = 1088;
const kDefaultDelayUnitMicros = 45;  // a delay unit on a 4.77 MHz PC, as in the window
const kLargestDelayUnitMicros = 1000000;

const screenCanvas = document.getElementById('screen');
const statusLine = document.getElementById('status');

// What the program last reported, for people and for the browser tests: the number of keys
// taken when it last began to wait for one with nothing typed ahead, -1 from a key's press
// until it waits again.
// driveStores counts the write-backs of drive C: to the browser's storage.
// startMillis: from the navigation to the program's first wait for a key; keyMillis: from the
// last key's press to the program's next wait, the whole step as the page sees it.
const vellomir = { waitingAfterKeys: -1, screenAtWait: null, driveStores: 0, ended: false,
                   printerJobs: [], platform: 0, workName: '', startMillis: null,
                   keyMillis: null };
window.vellomir = vellomir;

function DelayUnitMicros() {
  const asked = new URLSearchParams(location.search).get('delay-us');
  if (asked === null || !/^\d+$/.test(asked)) return kDefaultDelayUnitMicros;
  return Math.min(Number(asked), kLargestDelayUnitMicros);
}

// Whole multiples of 640 x 400: each screen line twice as tall as a dot is wide.
function FitScreen() {
  const side = window.innerWidth < 900 ? 32 : 360;
  const scale = Math.max(1, Math.floor(Math.min((window.innerWidth - side) / kScreenWidth,
                                                (window.innerHeight - 80) / (2 * kScreenHeight))));
  screenCanvas.style.width = kScreenWidth * scale + 'px';
  screenCanvas.style.height = 2 * kScreenHeight * scale + 'px';
}
window.addEventListener('resize', FitScreen);
FitScreen();

function ShowStatus() {
  if (vellomir.ended) {
    statusLine.textContent = 'VELLOMIR has ended. Reload the page to start it again.';
  } else if (document.activeElement !== screenCanvas) {
    statusLine.textContent = 'Click the screen to type into VELLOMIR.';
  } else {
    statusLine.textContent = '';
  }
}
screenCanvas.addEventListener('focus', ShowStatus);
screenCanvas.addEventListener('blur', ShowStatus);
screenCanvas.addEventListener('mousedown', () => screenCanvas.focus());
let keyPressedAt = null;
// The window's capture comes before the program's own listener on the canvas.
window.addEventListener('keydown', () => { keyPressedAt = performance.now(); }, true);

function Download(name, bytes, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  screenCanvas.focus();  // the keys go on to the program
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

let audio = null;
function Beep() {
  try {
    audio = audio || new AudioContext();
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.value = 0.05;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.1);
  } catch (error) {
    // No sound where the browser has none to give.
  }
}

// --- Drive C: ---

const kDrive = '/drive';
// A DOS 8.3 name, as the program's file layer reads them; device names are not files.
const kDosName = /^[A-Z0-9_$~!#%&'@^`(){}-]{1,8}(\.[A-Z0-9_$~!#%&'@^`(){}-]{1,3})?$/;
const kDevices = /^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]|CLOCK\$)(\..*)?$/;

function DriveFiles() {
  return Module.FS.readdir(kDrive)
    .filter((name) => !name.startsWith('.'))
    .filter((name) => Module.FS.isFile(Module.FS.stat(kDrive + '/' + name).mode))
    .sort();
}

function IsPageFile(name) {
  return /\.PG[1-9]$/i.test(name);
}

// A 1-bit picture as a PNG, ink black on white paper: `rowsMade` rows of `rowBytes` bytes (bit
// 7 the leftmost dot, 1 ink), the rows below them to `height` blank.
function InkPng(rows, rowBytes, rowsMade, width, height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const image = context.createImageData(width, height);
  const pixels = new Uint32Array(image.data.buffer);
  pixels.fill(0xFFFFFFFF);
  const kInk = 0xFF000000;  // opaque black, in the canvas's RGBA byte order read as a word
  for (let y = 0; y < rowsMade; ++y) {
    const row = y * rowBytes;
    for (let x = 0; x < width; ++x) {
      // The bit order of DotMask and ByteColumnOf in src/dots/bit_plane.h.
      if (rows[row + (x >> 3)] & (0x80 >> (x & 7))) pixels[y * width + x] = kInk;
    }
  }
  context.putImageData(image, 0, 0);
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

// The page of a page file as a PNG, 960 x 1,088.
function PagePng(file) {
  const input = Module._malloc(file.length);
  const rowBytes = kPageWidth / 8;
  const bitCount = rowBytes * kPageHeight;
  const bits = Module._malloc(bitCount);
  Module.HEAPU8.set(file, input);
  const decoded = Module._vellomir_page_picture(input, file.length, bits);
  const rows = Module.HEAPU8.slice(bits, bits + bitCount);
  Module._free(input);
  Module._free(bits);
  if (!decoded) return Promise.reject(new Error('not a page file'));
  return InkPng(rows, rowBytes, kPageHeight, kPageWidth, kPageHeight);
}

// A list item naming a file, with a Download button that the tests find by `key`.
function DownloadItem(name, key, download) {
  const item = document.createElement('li');
  const label = document.createElement('span');
  label.textContent = name;
  item.appendChild(label);
  const button = document.createElement('button');
  button.textContent = 'Download';
  button.dataset[key] = name;
  button.addEventListener('click', download);
  item.appendChild(button);
  return item;
}

function ListFiles() {
  const list = document.getElementById('files');
  list.replaceChildren();
  for (const name of DriveFiles()) {
    const item = DownloadItem(name, 'file', () =>
      Download(name, Module.FS.readFile(kDrive + '/' + name), 'application/octet-stream'));
    if (IsPageFile(name)) {
      const png = document.createElement('button');
      png.textContent = 'PNG';
      png.dataset.png = name;
      png.addEventListener('click', () =>
        PagePng(Module.FS.readFile(kDrive + '/' + name))
          .then((blob) => Download(name.replace('.', '-') + '.png', blob, 'image/png'))
          .catch((error) => ShowUploadResult(name + ': ' + error.message)));
      item.appendChild(png);
    }
    list.appendChild(item);
  }
}

function ShowUploadResult(text) {
  document.getElementById('upload-result').textContent = text;
}

document.getElementById('upload').addEventListener('change', async (event) => {
  const stored = [];
  const refused = [];
  for (const file of event.target.files) {
    const name = file.name.toUpperCase();
    if (!kDosName.test(name) || kDevices.test(name)) {
      refused.push(file.name);
      continue;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    // DOS names know no case: a file the program saved as "Dog.pg1" is the one replaced.
    for (const held of DriveFiles()) {
      if (held.toUpperCase() === name && held !== name) Module.FS.unlink(kDrive + '/' + held);
    }
    Module.FS.writeFile(kDrive + '/' + name, bytes);
    stored.push(name);
  }
  event.target.value = '';
  let result = stored.length ? 'Stored in C: ' + stored.join(', ') + '.' : '';
  if (refused.length) {
    result += ' Not a DOS name (8 characters, a dot, 3 more): ' + refused.join(', ') + '.';
  }
  ShowUploadResult(result.trim());
  ListFiles();
  screenCanvas.focus();
});

// --- The page being edited ---

// The work's name in the PC's bytes as text; other bytes than printable ASCII become '?'.
function TextOfPcBytes(bytes) {
  return Array.from(bytes, (b) => (b >= 0x20 && b < 0x7F ? String.fromCharCode(b) : '?')).join('');
}

function ShowWorkName(bytes) {
  vellomir.workName = TextOfPcBytes(bytes);
  document.title = vellomir.workName ? 'VELLOMIR \u2014 ' + vellomir.workName : 'VELLOMIR';
}

// PAGE.png, or the work's name made a file name ("PARTY page 1 of 2" gives
// PARTY-page-1-of-2.png).
function CurrentPageFileName() {
  const name = vellomir.workName.replace(/[^A-Za-z0-9_$~!#%&'@^`(){}-]+/g, '-')
    .replace(/^-+|-+$/g, '');
  return (name || 'PAGE') + '.png';
}

document.getElementById('current-png').addEventListener('click', () => {
  const page = vellomir.platform ? Module._vellomir_current_page(vellomir.platform) : 0;
  if (!page || vellomir.ended) return;
  const rowBytes = kPageWidth / 8;
  const rows = Module.HEAPU8.slice(page, page + rowBytes * kPageHeight);
  const name = CurrentPageFileName();
  InkPng(rows, rowBytes, kPageHeight, kPageWidth, kPageHeight)
    .then((blob) => Download(name, blob, 'image/png'));
});

// Closing or reloading the tab with changes not saved asks first, as closing the window does.
window.addEventListener('beforeunload', (event) => {
  if (!vellomir.platform || vellomir.ended) return;
  if (!Module._vellomir_page_modified(vellomir.platform)) return;
  event.preventDefault();
  event.returnValue = '';
});

// --- The printer ---

// Each job's sheet as the virtual printer printed it, as print-0001.png, print-0002.png, ...
function AddPrinterJob(rows, rowBytes, rowsMade, width, height) {
  const number = vellomir.printerJobs.length + 1;
  const name = 'print-' + String(number).padStart(4, '0') + '.png';
  vellomir.printerJobs.push(name);
  const png = InkPng(rows, rowBytes, rowsMade, width, height);
  const item = DownloadItem(name, 'job', () =>
    png.then((blob) => Download(name, blob, 'image/png')));
  document.getElementById('jobs').appendChild(item);
}

// --- The program ---

let screenImage = null;

window.Module = {
  canvas: screenCanvas,
  vellomirPage: {
    delayUnitMicros: DelayUnitMicros,
    drawScreen(rgba, width, height) {
      const context = screenCanvas.getContext('2d');
      screenImage = screenImage || context.createImageData(width, height);
      screenImage.data.set(rgba);
      context.putImageData(screenImage, 0, 0);
    },
    waiting(keysTaken) {
      // The screen as the first wait after a key shows it (a blinking cursor changes it later).
      const first = !vellomir.screenAtWait || vellomir.screenAtWait.keys !== keysTaken;
      if (keysTaken >= 0 && first && screenImage) {
        const now = performance.now();
        if (vellomir.startMillis === null) vellomir.startMillis = now;
        if (keyPressedAt !== null) vellomir.keyMillis = now - keyPressedAt;
        vellomir.screenAtWait = { keys: keysTaken, rgba: screenImage.data.slice() };
      }
      vellomir.waitingAfterKeys = keysTaken;
    },
    bell: Beep,
    started(platform) {
      vellomir.platform = platform;
    },
    workNamed: ShowWorkName,
    printed: AddPrinterJob,
    ended() {
      vellomir.ended = true;
      vellomir.platform = 0;
      ShowStatus();
    },
  },
  vellomirDriveStored() {
    ++vellomir.driveStores;
    ListFiles();
  },
  onRuntimeInitialized() {
    ListFiles();
    screenCanvas.focus();
    ShowStatus();
  },
  printErr(text) {
    console.error(text);
  },
};
})();
