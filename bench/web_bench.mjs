// The web page's figures beside the native ones: the start-up to the main menu (delay units of
// no time) and one placement step (a held symbol moved a byte), each measured inside the page
// with performance.now(): from the navigation to the program's first wait for a key, and from a
// key's press to the program's next wait. The native figures come from startup_bench and
// symbols_bench, and from the headless runner for the same keys.
//
//   make test-web   (builds the page, the native program and the browser test's modules)
//   node bench/web_bench.mjs [RUNS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// The browser test's modules (npm ci in tests/web/, which make test-web runs).
import puppeteer from
  '../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import { ServePage } from '../tests/web/page_server.mjs';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const kBuild = path.join(kRoot, 'build');
const kVellomir = path.join(kBuild, 'src/host/vellomir');
const kResources = path.join(kBuild, 'resources');
const kRuns = Number(process.argv[2] || 5);
const kSteps = 200;
const kNativeSteps = 20000;  // enough for the difference of two runs to stand above their noise
// Place Symbol, the first symbol of the template picked: it is held, waiting for moves.
const kHold = ['Enter', 'Enter'];

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function Millis(value) {
  return value < 1 ? (value * 1000).toFixed(1) + ' us' : value.toFixed(2) + ' ms';
}

async function WaitForKeys(page, count) {
  await page.waitForFunction((n) => window.vellomir && window.vellomir.waitingAfterKeys === n,
                             { polling: 1, timeout: 30000 }, count);
}

async function MeasurePage(browser, url) {
  const starts = [];
  const steps = [];
  for (let run = 0; run < kRuns; ++run) {
    const profile = await browser.createBrowserContext();
    const page = await profile.newPage();
    await page.goto(url + '?delay-us=0');
    await WaitForKeys(page, 0);
    starts.push(await page.evaluate(() => window.vellomir.startMillis));
    await page.focus('#screen');
    let keys = 0;
    for (const key of kHold) {
      await page.keyboard.press(key);
      await WaitForKeys(page, ++keys);
    }
    for (let step = 0; step < kSteps; ++step) {
      await page.keyboard.press(step % 2 ? 'ArrowLeft' : 'ArrowRight');
      await WaitForKeys(page, ++keys);
      steps.push(await page.evaluate(() => window.vellomir.keyMillis));
    }
    await profile.close();
  }
  return { start: Median(starts), step: Median(steps) };
}

// Wall time of the headless runner over a key script, median of the runs.
function NativeRunMillis(keys) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vellomir-web-bench-'));
  const script = path.join(folder, 'keys.txt');
  fs.writeFileSync(script, keys.join(' ') + '\n');
  const times = [];
  for (let run = 0; run < kRuns; ++run) {
    const start = process.hrtime.bigint();
    execFileSync(kVellomir, ['--headless', '--keys', script, '--resources', kResources,
                             '--drive', 'C=' + folder], { stdio: 'pipe' });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  fs.rmSync(folder, { recursive: true, force: true });
  return Median(times);
}

function BenchMillis(name, filter) {
  const output = execFileSync(path.join(kBuild, 'bench', name),
                              ['--benchmark_filter=' + filter, '--benchmark_format=json'],
                              { stdio: ['ignore', 'pipe', 'ignore'] });
  const [result] = JSON.parse(output).benchmarks;
  const perMilli = { ns: 1e-6, us: 1e-3, ms: 1 }[result.time_unit];
  return result.real_time * perMilli;
}

const server = await ServePage(path.join(kRoot, 'build-web'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--disable-dev-shm-usage', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const web = await MeasurePage(browser, server.url);
await browser.close();
await server.close();

const moves = [];
for (let step = 0; step < kNativeSteps; ++step) moves.push(step % 2 ? 'Left' : 'Right');
const nativeStart = NativeRunMillis([]);
const nativeStep = (NativeRunMillis([...kHold, ...moves]) - NativeRunMillis(kHold)) / kNativeSteps;
const benchStart = BenchMillis('startup_bench', 'BM_StartUpToMainMenu');
const benchStep = BenchMillis('symbols_bench', 'BM_PlacementStep$');

console.log(`median of ${kRuns} runs; ${kSteps} steps a run in the page, ${kNativeSteps} native`);
console.log('start-up to the main menu');
console.log(`  web page, from the navigation        ${Millis(web.start)}`);
console.log(`  native headless run, whole process   ${Millis(nativeStart)}`);
console.log(`  native startup_bench                 ${Millis(benchStart)}`);
console.log('one placement step (a held symbol moved a byte)');
console.log(`  web page, key press to next wait     ${Millis(web.step)} (with the canvas drawn)`);
console.log(`  native headless run, per key         ${Millis(nativeStep)}`);
console.log(`  native symbols_bench (61 x 128)      ${Millis(benchStep)}`);
