// The page in Chromium: what a user does, and what the page must never do
// (print to the console, show typed text as markup, scroll sideways on a
// phone). Saved files are held to the native tool's own bytes.

import { test as base, expect } from '@playwright/test';
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const here = new URL('.', import.meta.url).pathname;
const cli = resolve(process.env.TAVREL_CLI || join(here, '../../build/cli/tavrel-cli'));
const site = resolve(process.env.TAVREL_SITE || join(here, '../../build-web/site'));

// Every test fails on anything the page prints or throws.
const test = base.extend({
  page: async ({ page }, use) => {
    const printed = [];
    page.on('console', (message) => printed.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => printed.push(`error: ${error.message}`));
    await use(page);
    expect(printed).toEqual([]);
  },
});

async function open(page) {
  await page.goto('/');
  await page.waitForSelector('html[data-ready="1"]');
}

async function build(page, text) {
  await page.fill('#expression', text);
  await page.click('#build');
}

// The grid's rows in the document, as "label digits value" lines.
function shownRows(page) {
  return page.$$eval('#grid-rows .row', (rows) =>
    rows.map((row) => [...row.children].map((cell) => cell.textContent).join(' ')),
  );
}

const variables = (n, op) => Array.from({ length: n }, (_, i) => `*X${i + 1}`).join(` ${op} `);

test('saved files are byte for byte tavrel-cli --format, CSV with --bom', async ({ page }) => {
  await open(page);
  const formats = [
    ['csv', 'csv'],
    ['tsv', 'tsv'],
    ['markdown', 'md'],
    ['html', 'html'],
    ['latex', 'tex'],
  ];
  for (const expression of ['(*A OR *B) -> *C', '*a<b> <-> NOT *Дом%']) {
    await build(page, expression);
    await expect(page.locator('#save')).toBeEnabled();
    for (const [format, suffix] of formats) {
      await page.selectOption('#format', format);
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
      expect(download.suggestedFilename()).toBe(`tavrel.${suffix}`);
      const saved = readFileSync(await download.path());
      const args = [`--format=${format}`, ...(format === 'csv' ? ['--bom'] : []), '--', expression];
      expect(saved.equals(execFileSync(cli, args)), `${format} of ${expression}`).toBe(true);
    }
  }
});

test("a refusal shows the window's message and selects the unknown word", async ({ page }) => {
  await open(page);
  await build(page, '*A -> *B');
  const cases = [
    // typed, message, field after, selected, rows after
    ['*a  and   bar or *b', 'Неизвестный оператор.', '*a and bar or *b', 'bar', 4],
    ['*A И *Б', 'Неизвестный оператор.', '*A И *Б', 'И', 4],
    ['*A AND', 'Выражение составленно неверно.', '*A AND', '', 0],
    ['(*A  AND *B', 'Количество открывающих скобок не равно количеству закрывающих.', '(*A  AND *B', '', 0],
    ['*A ∧ *B', 'Выражение содержит недопустимый символ «∧» (U+2227).\nВ выражении можно использовать только символы кодировки Windows-1251.', '*A ∧ *B', '', 0],
  ];
  for (const [typed, message, shown, selected, rows] of cases) {
    await build(page, typed);
    const box = page.locator('#message');
    await expect(box).toBeVisible();
    await expect(page.locator('#message-caption')).toHaveText('Ошибка');
    expect(await page.locator('#message-text').textContent()).toBe(message);
    await page.click('#message button');
    await expect(box).toBeHidden();
    const field = await page.$eval('#expression', (f) => ({
      value: f.value,
      selected: f.value.slice(f.selectionStart, f.selectionEnd),
      focused: document.activeElement === f,
    }));
    expect(field.value).toBe(shown);
    expect(field.selected).toBe(selected);
    if (selected) expect(field.focused).toBe(true);
    expect(await page.locator('#grid-rows .row').count()).toBe(rows);
  }
});

test('word buttons add only the separating spaces; Ctrl+Enter builds; F5 clears', async ({ page }) => {
  await open(page);
  const field = page.locator('#expression');
  await field.click();
  await page.click('button[data-word="Not"]');
  expect(await field.inputValue()).toBe('Not');
  await page.keyboard.type(' *A');
  await page.click('button[data-word="Or"]');
  expect(await field.inputValue()).toBe('Not *A Or');
  // A space on the right already: one added on the left alone.
  await field.evaluate((f) => f.setSelectionRange(3, 3));
  await page.click('button[data-word="<->"]');
  expect(await field.inputValue()).toBe('Not <-> *A Or');
  expect(await field.evaluate((f) => f.selectionStart)).toBe(7);
  // A space on the left already: none added there, none at the end.
  await field.fill('*A ');
  await field.press('End');
  await page.click('button[data-word="And"]');
  expect(await field.inputValue()).toBe('*A And');
  // Between two characters that are not spaces: one on each side.
  await field.fill('*A*B');
  await field.evaluate((f) => f.setSelectionRange(2, 2));
  await page.click('button[data-word="And"]');
  expect(await field.inputValue()).toBe('*A And *B');
  expect(await field.evaluate((f) => f.selectionStart)).toBe(7);
  await field.fill('*A');
  await field.press('End');
  await page.click('button[data-word="->"]');
  await page.keyboard.type(' *B');
  await field.press('Control+Enter');
  await expect(page.locator('#status')).toHaveText('2 переменные, 4 строки');
  expect(await shownRows(page)).toEqual(['1) 0 0 1', '2) 0 1 1', '3) 1 0 0', '4) 1 1 1']);
  await page.keyboard.press('F5');
  expect(await field.inputValue()).toBe('');
  expect(await page.locator('#grid-rows .row').count()).toBe(0);
  await expect(page.locator('#save')).toBeDisabled();
});

test('typed text reaches the page as text, never as markup', async ({ page }) => {
  await open(page);
  await build(page, '*a<b> OR *<i>z</i>');
  await expect(page.locator('#grid-head span')).toHaveText(['№', '*A<B>', '*<I>Z</I>', 'F']);
  expect(await page.locator('#grid img, #grid b, #grid i').count()).toBe(0);
});

test('2^26 rows: only the rows on screen exist, Ctrl+End shows the last, Ctrl+G goes to one', async ({ page }) => {
  await open(page);
  await build(page, variables(26, 'AND'));
  await expect(page.locator('#status')).toContainText('67 108 864 строк');
  const inDocument = await page.locator('#grid-rows .row').count();
  expect(inDocument).toBeGreaterThan(5);
  expect(inDocument).toBeLessThan(60);
  await page.locator('#grid').focus();
  await page.keyboard.press('Control+End');
  const last = `67108864) ${'1 '.repeat(26)}1`;
  const current = page.locator('#grid-rows .row.current');
  await expect(current).toHaveText(last.replaceAll(' ', ''));
  expect(await current.evaluate((row) => [...row.children].map((c) => c.textContent).join(' '))).toBe(last);
  // On screen: inside the grid's box.
  const [gridBox, rowBox] = [await page.locator('#grid').boundingBox(), await current.boundingBox()];
  expect(rowBox.y).toBeGreaterThanOrEqual(gridBox.y);
  expect(rowBox.y + rowBox.height).toBeLessThanOrEqual(gridBox.y + gridBox.height + 1);
  // The row above, one arrow up.
  await page.keyboard.press('ArrowUp');
  await expect(current).toHaveText(`67108863)${'1'.repeat(25)}00`);

  await page.keyboard.press('Control+g');
  await expect(page.locator('#goto-box')).toBeVisible();
  await page.fill('#goto-input', '67108865');
  await page.click('#goto-ok');
  await expect(page.locator('#goto-error')).toHaveText('Номер строки — целое число от 1 до 67 108 864.');
  await page.fill('#goto-input', '33554433');
  await page.click('#goto-ok');
  await expect(page.locator('#goto-box')).toBeHidden();
  await expect(current).toHaveText(`33554433)1${'0'.repeat(25)}0`);
  await page.keyboard.press('Control+g');
  await page.check('input[name="goto-kind"][value="digits"]');
  await page.fill('#goto-input', `01${'1'.repeat(24)}`);
  await page.click('#goto-ok');
  await expect(current).toHaveText(`33554432)01${'1'.repeat(24)}0`);
});

// The header and rows on screen as tavrel-cli --format=tsv lines. A change
// repaints them in separate frames, so the tests poll until both agree.
async function shownTsv(page) {
  const header = await page.$$eval('#grid-head span', (cells) => cells.map((c) => c.textContent).join('\t'));
  const rows = await page.$$eval('#grid-rows .row', (rows) =>
    rows.map((row) => [...row.children].map((cell) => cell.textContent).join('\t')),
  );
  return [header, ...rows];
}

const tsvLines = (args, expression) =>
  execFileSync(cli, ['--format=tsv', ...args, '--', expression]).toString().trimEnd().split('\n');

test("the grid's views: parts, F = 1, symbols, a worked row and the variable order, as tavrel-cli shows them", async ({ page }) => {
  // Tall enough for all 16 rows on screen.
  await page.setViewportSize({ width: 1280, height: 1100 });
  await open(page);
  const expression = '(*A OR *B) -> *C AND NOT *Дом';
  await build(page, expression);
  await page.check('#parts');
  await expect.poll(() => shownTsv(page)).toEqual(tsvLines(['--steps'], expression));
  await page.selectOption('#only', '1');
  await expect(page.locator('#status')).toHaveText('4 переменные, 16 строк, показано 7');
  await expect.poll(() => shownTsv(page)).toEqual(tsvLines(['--steps', '--only=1'], expression));
  await page.check('input[name="notation"][value="symbols"]');
  await expect.poll(() => shownTsv(page)).toEqual(tsvLines(['--steps', '--only=1', '--symbols'], expression));

  // A row's working: double-click, and the button for the row selected.
  const row = page.locator('#grid-rows .row', { hasText: /^7\)/ });
  await row.dblclick();
  await expect(page.locator('#worked-caption')).toHaveText('Как получена строка 7');
  const explained = (n, ...args) => execFileSync(cli, [`--explain=${n}`, ...args, '--', expression]).toString();
  expect(await page.locator('#worked-text').textContent()).toBe(explained(7, '--symbols'));
  await page.check('input[name="notation"][value="words"]');
  expect(await page.locator('#worked-text').textContent()).toBe(explained(7));
  await page.click('#worked-close');
  await expect(page.locator('#worked-panel')).toBeHidden();
  await page.locator('#grid').focus();
  await page.keyboard.press('Control+End');
  await expect(page.locator('#worked')).toHaveText('Как получена строка 15…');
  await page.keyboard.press('Enter');
  expect(await page.locator('#worked-text').textContent()).toBe(explained(15));

  // Going to a hidden row shows every row again.
  await page.keyboard.press('Control+g');
  await page.fill('#goto-input', '5');
  await page.click('#goto-ok');
  await expect(page.locator('#grid-rows .row.current > span').first()).toHaveText('5)');
  await expect(page.locator('#only')).toHaveValue('');

  // *Дом first by the button, then *C by the keys.
  await page.click('#order');
  await expect(page.locator('#order-list option')).toHaveText(['*A', '*B', '*C', '*ДОМ']);
  await page.selectOption('#order-list', '*ДОМ');
  for (let i = 0; i < 3; ++i) await page.click('#order-up');
  await page.selectOption('#order-list', '*C');
  await page.locator('#order-list').press('Control+ArrowUp');
  await page.locator('#order-list').press('Control+ArrowUp');
  await expect(page.locator('#order-list option')).toHaveText(['*ДОМ', '*C', '*A', '*B']);
  await page.click('#order-ok');
  await expect.poll(() => shownTsv(page)).toEqual(tsvLines(['--steps', '--vars=*ДОМ,*C,*A,*B'], expression));
  // "Как в выражении" puts them back.
  await page.click('#order');
  await page.click('#order-written');
  await page.click('#order-ok');
  await expect.poll(() => shownTsv(page)).toEqual(tsvLines(['--steps'], expression));
});

test('textbook notation goes in at the caret, a refusal in red', async ({ page }) => {
  await open(page);
  await page.fill('#expression', '*Z OR ');
  await page.keyboard.press('Control+Shift+V');
  const input = page.locator('#textbook-input');
  await input.fill('a ∧');
  await expect(page.locator('#textbook-result')).toHaveText('После «∧» нет операнда.');
  await expect(page.locator('#textbook-result')).toHaveClass(/refused/);
  await expect(page.locator('#textbook-insert')).toBeDisabled();
  // Latin x and Cyrillic х: two names, and a hint says so.
  await input.fill('x ∧ х');
  await expect(page.locator('#textbook-result')).toContainText(
    'Подсказка: имена «x» и «х» различаются только латинской и русской буквой');
  await expect(page.locator('#textbook-result')).not.toHaveClass(/refused/);
  await input.fill('¬a ∧ b');
  await expect(page.locator('#textbook-result')).toHaveText('NOT *A AND *B');
  await page.click('#textbook-insert');
  expect(await page.inputValue('#expression')).toBe('*Z OR NOT *A AND *B');
});

test('copying puts tavrel-cli --format=tsv on the clipboard', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await open(page);
  await build(page, '*Дом -> *B');
  await page.click('#copy');
  await expect(page.locator('#status')).toHaveText('Таблица скопирована.');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect(copied).toBe(execFileSync(cli, ['--format=tsv', '--', '*Дом -> *B']).toString());
});

test('offline and installable: once opened, the page reloads and builds with the network cut', async ({ page, context }) => {
  // A server of this test's own, so that the network can really go: the
  // browser's offline switch does not reach a service worker's requests.
  const port = Number(process.env.TAVREL_WEB_PORT || 8181) + 1;
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site], {
    stdio: 'ignore',
  });
  try {
    const url = `http://127.0.0.1:${port}/`;
    await expect.poll(() => fetch(url).then((r) => r.ok, () => false)).toBe(true);
    await page.goto(url);
    await page.waitForSelector('html[data-ready="1"]');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    });
    // Installable: the browser finds nothing missing in the manifest, its
    // icon or the worker (a test's profile is always a private one).
    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    expect(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito')).toEqual([]);
    server.kill();
    await new Promise((done) => server.once('exit', done));
    // Only the service worker's copy may serve the reload, not the HTTP cache.
    await session.send('Network.clearBrowserCache');
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="1"]', { timeout: 15_000 });
    await build(page, '*A <-> *B');
    expect(await shownRows(page)).toEqual(['1) 0 0 1', '2) 0 1 0', '3) 1 0 0', '4) 1 1 1']);
    await context.setOffline(false);
  } finally {
    server.kill();
  }
});

test.describe('a phone, 360 × 740 with touch', () => {
  test.use({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });

  test('nothing is wider than the screen, buttons are 44 px tall, the grid scrolls by touch', async ({ page }) => {
    await open(page);
    await build(page, `(${variables(6, 'OR')}) -> NOT (${variables(12, 'AND')})`);
    await expect(page.locator('#status')).toContainText('4 096 строк');
    // The widest the page gets: the parts' columns and a long worked row.
    await page.check('#parts');
    await page.locator('#grid-rows .row').first().dblclick();
    await expect(page.locator('#worked-panel')).toBeVisible();
    const widths = await page.evaluate(() => {
      const grid = document.getElementById('grid');
      const wide = [...document.querySelectorAll('body *')]
        .filter((e) => !grid.contains(e) || e === grid)
        .filter((e) => !e.closest('dialog'))
        .filter((e) => e.getBoundingClientRect().right > window.innerWidth + 0.5)
        .map((e) => e.id || e.className || e.tagName);
      return { page: document.documentElement.scrollWidth, wide };
    });
    expect(widths).toEqual({ page: 360, wide: [] });
    for (const height of await page.$$eval('.word', (buttons) => buttons.map((b) => b.getBoundingClientRect().height)))
      expect(height).toBeGreaterThanOrEqual(44);

    const grid = page.locator('#grid');
    await grid.evaluate((g) => g.scrollIntoView({ block: 'end' }));
    const box = await grid.boundingBox();
    // A finger's swipe, as touch events: the browser turns it into a scroll.
    const session = await page.context().newCDPSession(page);
    const swipe = async (dx, dy) => {
      const x = Math.round(box.x + box.width / 2);
      const y = Math.round(box.y + box.height / 2);
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      for (let i = 1; i <= 10; ++i)
        await session.send('Input.dispatchTouchEvent', {
          type: 'touchMove',
          touchPoints: [{ x: x + (dx * i) / 10, y: y + (dy * i) / 10 }],
        });
      await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    await swipe(0, -150);
    await expect.poll(() => grid.evaluate((g) => g.scrollTop)).toBeGreaterThan(100);
    await swipe(-150, 0);
    await expect.poll(() => grid.evaluate((g) => g.scrollLeft)).toBeGreaterThan(100);
    const first = (await shownRows(page))[0];
    expect(first.startsWith('1) ')).toBe(false);
    expect(await page.evaluate(() => document.documentElement.scrollLeft)).toBe(0);
  });
});
