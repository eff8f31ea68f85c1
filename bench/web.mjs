// The web page's figures: the .wasm's size gzipped, a build of 2^24 rows in
// WebAssembly against tavrel-cli's, a megabyte of clauses in both, the
// module's memory after 2^30 rows, the
// time until the page can build, and how long Ctrl+End takes to show the
// last of 2^30 rows (Debian's Chromium, served locally).
//
//   node bench/web.mjs        after scripts/web's build (build-web/site) and
//                             the native tavrel-cli (build/cli/tavrel-cli)

import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = resolve(new URL('..', import.meta.url).pathname);
const site = resolve(process.env.TAVREL_SITE || join(root, 'build-web/site'));
const cli = resolve(process.env.TAVREL_CLI || join(root, 'build/cli/tavrel-cli'));
// Every operator in turn, so that no one of them gets the table alone.
const kOperators = ['AND', 'OR NOT', '->', '<->'];
const mixed = (n) =>
  Array.from({ length: n }, (_, i) => `${i ? `${kOperators[i % 4]} ` : ''}*X${i + 1}`).join(' ');
// Ones in few rows, so that --only=1 writes little (the table's size is 2^n
// rows whatever its ones).
const variables = (n) =>
  `(${mixed(n)}) AND ${Array.from({ length: n / 2 }, (_, i) => `*X${i + 1}`).join(' AND ')}`;
const best = (times) => Math.min(...times);
const ms = (t) => `${t.toFixed(0)} ms`;

const wasm = readFileSync(join(site, 'tavrel.wasm'));
console.log(`tavrel.wasm: ${(wasm.length / 1024).toFixed(0)} KiB, gzipped ${(gzipSync(wasm, { level: 9 }).length / 1024).toFixed(0)} KiB`);

const folder = mkdtempSync(join(tmpdir(), 'tavrel-bench-'));
copyFileSync(join(site, 'tavrel.js'), join(folder, 'tavrel.mjs'));
const { default: TavrelModule } = await import(pathToFileURL(join(folder, 'tavrel.mjs')).href);
const engine = await TavrelModule({ wasmBinary: wasm });

// 2^24 rows: the best of five builds. tavrel-cli with --only=1 builds the
// whole table and writes its one row where F = 1, so its time is the build's.
const page = new engine.Page();
const wasmTimes = [];
for (let i = 0; i < 5; ++i) {
  const start = performance.now();
  page.build(variables(24));
  wasmTimes.push(performance.now() - start);
}
const cliTimes = [];
for (let i = 0; i < 5; ++i) {
  const start = performance.now();
  execFileSync(cli, ['--only=1', '--', variables(24)]);
  cliTimes.push(performance.now() - start);
}
const startTimes = [];
for (let i = 0; i < 5; ++i) {
  const start = performance.now();
  execFileSync(cli, ['--only=1', '--', '*X1']);
  startTimes.push(performance.now() - start);
}
console.log(`tavrel-cli start and end alone: ${ms(best(startTimes))}`);
console.log(`2^24 rows: WebAssembly ${ms(best(wasmTimes))}, tavrel-cli ${ms(best(cliTimes))} (process included), ratio ${(best(wasmTimes) / best(cliTimes)).toFixed(2)}`);

// A megabyte of pasted condition: 40,000 clauses, 60 of them distinct, over
// 23 variables, as bench/EngineBench.cpp's LongChainVsBaseline writes it.
const chain = Array.from({ length: 40000 }, (_, k) => `(*A${k % 60 % 12} OR NOT *B${k % 60 % 11})`).join(' AND ');
const chainWasm = [];
const chainCli = [];
for (let i = 0; i < 3; ++i) {
  let start = performance.now();
  page.build(chain);
  chainWasm.push(performance.now() - start);
  start = performance.now();
  execFileSync(cli, ['--only=1'], { input: chain, maxBuffer: 1 << 30 });
  chainCli.push(performance.now() - start);
}
console.log(`a megabyte of clauses, 2^23 rows: WebAssembly ${ms(best(chainWasm))}, tavrel-cli ${ms(best(chainCli))} (process and output included)`);

// 2^30 rows in a fresh module: the memory it grew to.
const fresh = await TavrelModule({ wasmBinary: wasm });
const big = new fresh.Page();
const start = performance.now();
big.build(variables(30));
console.log(`2^30 rows: built in ${ms(performance.now() - start)}, module memory ${(fresh.HEAPU8.length / 2 ** 20).toFixed(0)} MiB`);

// The page ready: from navigation until the module is instantiated.
const { chromium } = await import(pathToFileURL(join(root, 'web/node_modules/playwright-core/index.mjs')).href);
const port = 8191;
const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site], { stdio: 'ignore' });
try {
  await new Promise((done) => setTimeout(done, 800));
  const browser = await chromium.launch({
    executablePath: process.env.TAVREL_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const tab = await context.newPage();
    await tab.goto(`http://127.0.0.1:${port}/`);
    await tab.waitForSelector('html[data-ready="1"]');
    times.push(await tab.evaluate(() => performance.now()));
    await context.close();
  }
  console.log(`page ready (no cache, local server): best ${ms(best(times))}, worst ${ms(Math.max(...times))}`);

  // Ctrl+End and Ctrl+Home in turn. The page's handler and the style and
  // layout it leaves are timed in the page: a listener after the page's own
  // forces the layout. Event Timing adds the wait for the next paint, in
  // 8 ms steps, and reports only presses over 16 ms; a table of 8 rows gives
  // the floor of this headless harness.
  const jumps = async (vars) => {
    const context = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 1100, height: 760 } });
    const tab = await context.newPage();
    await tab.goto(`http://127.0.0.1:${port}/`);
    await tab.waitForSelector('html[data-ready="1"]');
    await tab.fill('#expression', variables(vars));
    await tab.click('#build');
    const rows = String(2 ** vars);
    await tab.waitForFunction((rows) => document.getElementById('status').textContent.replace(/\s/g, '').includes(rows), rows, { timeout: 120_000 });
    await tab.evaluate(() => {
      window.jumps = [];
      window.painted = [];
      const stamps = new Set();
      let start = 0;
      document.addEventListener('keydown', () => { start = performance.now(); }, { capture: true });
      document.addEventListener('keydown', (event) => {
        if (event.key !== 'End' && event.key !== 'Home') return;
        document.querySelector('#grid-rows .row:last-child').getBoundingClientRect();
        window.jumps.push(performance.now() - start);
        stamps.add(event.timeStamp);
      });
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries())
          if (entry.name === 'keydown' && stamps.has(entry.startTime)) window.painted.push(entry.duration);
      }).observe({ type: 'event', durationThreshold: 16 });
    });
    await tab.locator('#grid').focus();
    const presses = 30;
    for (let i = 0; i < presses; ++i) {
      await tab.keyboard.press(i % 2 ? 'Control+End' : 'Control+Home');
      await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    }
    const last = await tab.locator('#grid-rows .row.current > span:first-child').textContent();
    if (last !== `${rows})`) throw new Error(`Ctrl+End went to ${last}`);
    const measured = await tab.evaluate(() => ({ jumps: window.jumps, painted: window.painted }));
    await context.close();
    const sorted = [...measured.jumps].sort((x, y) => x - y);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1);
    console.log(`Ctrl+End/Ctrl+Home, 2^${vars} rows, ${presses} presses: handler with layout median ${at(0.5)} ms, ` +
      `90% ${at(0.9)} ms, worst ${at(1)} ms; over 16 ms to the next paint (Event Timing): ${measured.painted.length}` +
      (measured.painted.length ? `, longest ${Math.max(...measured.painted)} ms` : ''));
  };
  await jumps(30);
  await jumps(4);
  await browser.close();
} finally {
  server.kill();
}
