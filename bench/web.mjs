// The web page's figures: the .wasm's size gzipped, a build of 2^24 rows in
// WebAssembly against tavrel-cli's, the module's memory after 2^30 rows, and
// the time until the page can build (Debian's Chromium, served locally).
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
  await browser.close();
} finally {
  server.kill();
}
