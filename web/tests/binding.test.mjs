// The binding alone, in Node: builds, refusals, the rows a screen asks for,
// the written formats against tavrel-cli's own bytes, textbook notation,
// and running out of memory.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const here = new URL('.', import.meta.url).pathname;
const site = resolve(process.env.TAVREL_SITE || join(here, '../../build-web/site'));
const cli = resolve(process.env.TAVREL_CLI || join(here, '../../build/cli/tavrel-cli'));

// The module is an ES module named .js for the browser's sake; Node takes a
// .js outside a "module" package for CommonJS, so it is loaded as .mjs.
async function loadEngine() {
  const folder = mkdtempSync(join(tmpdir(), 'tavrel-web-'));
  copyFileSync(join(site, 'tavrel.js'), join(folder, 'tavrel.mjs'));
  const { default: TavrelModule } = await import(pathToFileURL(join(folder, 'tavrel.mjs')).href);
  return TavrelModule({ wasmBinary: readFileSync(join(site, 'tavrel.wasm')) });
}

const engine = await loadEngine();

function written(page, format, forClipboard = false) {
  const pieces = [];
  const refusal = page.write(format, forClipboard, (view) => {
    pieces.push(Buffer.from(view));
    return true;
  });
  return { refusal, bytes: Buffer.concat(pieces) };
}

// Every row as the grid shows it: "N)", the digits, the value.
function allRows(page) {
  return page.rows(0, page.rowCount());
}

test('a build gives the header and rows counted in binary, values as worked by hand', () => {
  const cases = [
    ['TRUE', ['№', 'F'], '1'],
    ['*A -> *B', ['№', '*A', '*B', 'F'], '1101'],
    ['*A <-> *B', ['№', '*A', '*B', 'F'], '1001'],
    ['*a -> *b -> *c', ['№', '*A', '*B', '*C', 'F'], '11111101'],
    ['NOT FALSE AND TRUE', ['№', 'F'], '1'],
    ['*A AND NOT *A', ['№', '*A', 'F'], '00'],
    ['*дом or *Ёж', ['№', '*ДОМ', '*ЁЖ', 'F'], '0111'],
    ['  ( *A\nAND   *B )\n', ['№', '*A', '*B', 'F'], '0001'],
  ];
  for (const [typed, header, values] of cases) {
    const page = new engine.Page();
    const result = page.build(typed);
    assert.equal(result.table, 'new', typed);
    assert.equal(result.message, undefined, typed);
    assert.deepEqual(page.header(), header, typed);
    const vars = header.length - 2;
    assert.equal(page.varCount(), vars);
    assert.equal(page.rowCount(), 2 ** vars);
    const expected = [...values].map((value, row) => {
      const digits = vars ? row.toString(2).padStart(vars, '0') : '';
      return `${row + 1})\t${digits}${value}`;
    });
    assert.deepEqual(allRows(page), expected, typed);
    assert.equal([...values].map((_, row) => page.value(row)).join(''), values);
    page.delete();
  }
});

test('the tidied text comes back with LF line ends', () => {
  const page = new engine.Page();
  assert.equal(page.build('  ( *A\nAND   *B )\n').field, '(*A AND *B) ');
  page.delete();
});

test("refusals: the window's message, the field, the selected word, the table kept or cleared", () => {
  const brackets = 'Количество открывающих скобок не равно количеству закрывающих.';
  const badlyFormed = 'Выражение составленно неверно.';
  let many = '';
  for (let i = 1; i <= 31; ++i) many += `*V${i} AND `;
  many += 'TRUE';
  const codec = ').\nВ выражении можно использовать только символы кодировки Windows-1251.';
  // typed, message, field after, selected text, table after a refused build
  const cases = [
    ['(*A  AND *B', brackets, '(*A  AND *B', '', 'kept'],
    [' \n  ', 'Пустое выражение.', ' \n  ', '', 'kept'],
    ['*COLOR  &   *B',
      'Логическая переменная имеет не допустимое имя.\nДля устранения ошибки измените имя переменной,\nсодержащей строку "OR".',
      '*COLOR & *B', '', 'kept'],
    ['*a  and   bar or *b', 'Неизвестный оператор.', '*a and bar or *b', 'bar', 'kept'],
    ['*A И *Б', 'Неизвестный оператор.', '*A И *Б', 'И', 'kept'],
    ['*A AND*B', 'Неизвестный оператор.', '*A AND*B', 'AND*B', 'kept'],
    ['*A\n  И *Б', 'Неизвестный оператор.', '*A И *Б', 'И', 'kept'],
    ['*A AND', badlyFormed, '*A AND', '', 'cleared'],
    [')TRUE(', badlyFormed, ')TRUE(', '', 'cleared'],
    ['*A *B', badlyFormed, '*A *B', '', 'cleared'],
    [many,
      'Слишком много логических переменных.\nТаблица строится не более чем для 30 переменных.',
      many, '', 'kept'],
    ['*A ∧ *B', 'Выражение содержит недопустимый символ «∧» (U+2227' + codec, '*A ∧ *B', '', 'kept'],
    ['*A  😀', 'Выражение содержит недопустимый символ «😀» (U+1F600' + codec, '*A  😀', '', 'kept'],
  ];
  for (const [typed, message, shown, selected, after] of cases) {
    const page = new engine.Page();
    page.build('*A -> *B');
    const result = page.build(typed);
    assert.equal(result.message, message, typed);
    assert.equal(result.caption, 'Ошибка', typed);
    assert.equal(result.field, shown, typed);
    const start = result.selStart ?? 0;
    assert.equal(result.field.slice(start, result.selEnd ?? start), selected, typed);
    assert.equal(result.table, after, typed);
    assert.equal(page.rowCount(), after === 'kept' ? 4 : 0, typed);
    page.delete();
  }
});

test('a text of brackets alone selects the word the last refusal named', () => {
  const page = new engine.Page();
  page.build('*a and bar');
  const result = page.build('( bar )');
  assert.equal(result.message, 'Неизвестный оператор.');
  assert.equal(result.field.slice(result.selStart, result.selEnd), 'bar');
  page.delete();
});

test('rows asked for past either end are left out', () => {
  const page = new engine.Page();
  page.build('*A OR *B');
  assert.deepEqual(page.rows(3, 10), ['4)\t111']);
  assert.deepEqual(page.rows(-2, 3), ['1)\t000']);
  assert.equal(page.value(4), '');
  page.delete();
});

test('2^26 rows: the last rows are read without the others', () => {
  const page = new engine.Page();
  const names = Array.from({ length: 26 }, (_, i) => `*X${i + 1}`);
  assert.equal(page.build(names.join(' AND ')).table, 'new');
  assert.equal(page.rowCount(), 2 ** 26);
  assert.deepEqual(page.rows(2 ** 26 - 2, 5), [
    `67108863)\t${'1'.repeat(25)}00`,
    `67108864)\t${'1'.repeat(26)}1`,
  ]);
  page.delete();
});

const haveCli = existsSync(cli);

test('every format is tavrel-cli --format bytes, CSV with --bom', { skip: !haveCli && 'no tavrel-cli' }, () => {
  // Names that each format must escape: quotes and commas, a bar, markup,
  // a backslash and a percent sign.
  const expressions = [
    '*A -> *B',
    '(*x OR *Дом) <-> NOT *x',
    '*"a,b" AND *c|d',
    '*a<b> OR *c&d',
    '*a\\b -> *c% -> *d_e',
    'TRUE',
  ];
  const formats = ['csv', 'tsv', 'markdown', 'html', 'latex'];
  for (const expression of expressions) {
    const page = new engine.Page();
    assert.equal(page.build(expression).table, 'new', expression);
    for (const format of formats) {
      const args = [`--format=${format}`, ...(format === 'csv' ? ['--bom'] : []), '--', expression];
      const expected = execFileSync(cli, args);
      const { refusal, bytes } = written(page, format);
      assert.equal(refusal, '', `${format} ${expression}`);
      assert.ok(bytes.equals(expected), `${format} of ${expression}`);
    }
    // The clipboard gets no byte order mark.
    const { bytes } = written(page, 'csv', true);
    assert.ok(bytes.equals(execFileSync(cli, ['--format=csv', '--', expression])));
    page.delete();
  }
});

test('textbook notation reads as tavrel-cli --notation=textbook --convert reads it', { skip: !haveCli && 'no tavrel-cli' }, () => {
  const typed = ['¬a ∧ b', 'x̄ ⊕ y', '(a → b) ↔ c₁', "a' ∨ b ↓ c", 'a ∧', 'a ⊕ b ∧ c', '((a)'];
  for (const text of typed) {
    const reading = engine.Page.textbook(text);
    let out = null;
    let err = '';
    try {
      out = execFileSync(cli, ['--notation=textbook', '--convert', '--', text], { stdio: 'pipe' }).toString();
    } catch (failure) {
      err = failure.stderr.toString();
    }
    if (out !== null) {
      assert.equal(reading.message, undefined, text);
      assert.equal(`${reading.text}\n`, out, text);
    } else {
      assert.equal(reading.text, undefined, text);
      assert.ok(err.startsWith(reading.message), `${text}: ${err}`);
    }
  }
});

test('writing is refused past the limits with the row count, not attempted', () => {
  const page = new engine.Page();
  page.build(Array.from({ length: 23 }, (_, i) => `*X${i + 1}`).join(' OR '));
  let calls = 0;
  const refusal = page.write('csv', false, () => ++calls > 0);
  assert.match(refusal, /^Таблица из 8388608 строк слишком велика/);
  assert.equal(calls, 0);
  page.build(Array.from({ length: 21 }, (_, i) => `*X${i + 1}`).join(' OR '));
  assert.match(page.write('tsv', true, () => true), /^Таблица из 2097152 строк слишком велика для буфера обмена/);
  page.delete();
});

test('out of memory is the tool\'s sentence and the table and field stay', () => {
  const page = new engine.Page();
  page.build('*A -> *B');
  // Take the memory the module can still grow to, in large pieces.
  const held = [];
  for (let size = 256 << 20; size >= 1 << 20; ) {
    const p = engine._malloc(size);
    if (p) held.push(p);
    else size >>= 1;
  }
  const typed = Array.from({ length: 28 }, (_, i) => `*X${i + 1}`).join('  OR ');
  const result = page.build(typed);
  for (const p of held) engine._free(p);
  assert.equal(result.message, 'Не хватает памяти: одному столбцу таблицы нужно 32 МиБ.');
  assert.equal(result.caption, 'Ошибка');
  assert.equal(result.field, typed);
  assert.equal(result.table, 'kept');
  assert.equal(page.rowCount(), 4);
  // With the memory back the same text builds.
  assert.equal(page.build(typed).table, 'new');
  assert.equal(page.rowCount(), 2 ** 28);
  page.delete();
});

// ---- The grid's views, each against the native tool's own output -------

// The page's rows as tavrel-cli --format=tsv writes them: the header, then
// "N)" and a cell a digit.
function asTsv(page) {
  const lines = [page.header().join('\t')];
  for (const row of page.rows(0, page.shownCount())) {
    const [label, digits] = row.split('\t');
    lines.push([label, ...digits].join('\t'));
  }
  return `${lines.join('\n')}\n`;
}

const tsv = (args, expression) => execFileSync(cli, ['--format=tsv', ...args, '--', expression]).toString();

// Parts written alike, a chain of one operator, TRUE, NOT of a name, brackets
// around a name, and a text with no parts but itself.
const viewExpressions = [
  '(*A OR *B) -> *C AND NOT *Дом',
  'NOT (*x <-> *y) OR (*x -> (*y)) AND (*x -> (*y))',
  '*A AND *B AND (*C OR TRUE)',
  '*A <-> *B',
  'FALSE',
];

test('parts, shown rows and symbols are tavrel-cli --steps, --only and --symbols', { skip: !haveCli && 'no tavrel-cli' }, () => {
  const page = new engine.Page();
  for (const expression of viewExpressions) {
    assert.equal(page.build(expression).table, 'new', expression);
    for (const [parts, only, symbols] of [
      [true, '', false],
      [false, '1', false],
      [false, '0', true],
      [true, '1', true],
      [true, '0', false],
    ]) {
      assert.equal(page.partsRefusal(), '');
      assert.equal(page.setParts(parts), parts);
      page.setOnly(only);
      page.setSymbols(symbols);
      const args = [...(parts ? ['--steps'] : []), ...(only ? [`--only=${only}`] : []), ...(symbols ? ['--symbols'] : [])];
      const what = `${args.join(' ')} ${expression}`;
      assert.equal(asTsv(page), tsv(args, expression), what);
      // Saving follows the view, as the window's does, always in words.
      const words = args.filter((a) => a !== '--symbols');
      assert.equal(written(page, 'tsv').bytes.toString(), tsv(words, expression), what);
    }
    page.setParts(false);
    page.setOnly('');
    page.setSymbols(false);
  }
  page.delete();
});

test('a shown index maps to its table row and back, far into 2^26 rows', { skip: !haveCli && 'no tavrel-cli' }, () => {
  const page = new engine.Page();
  // Ones only where X3 to X26 are 1 and X1 = X2: rows 2^24 - 1 and 2^26 - 1.
  const expression = `(*X1 <-> *X2) AND ${Array.from({ length: 24 }, (_, i) => `*X${i + 3}`).join(' AND ')}`;
  page.build(expression);
  page.setParts(true);
  page.setOnly('1');
  assert.equal(page.shownCount(), 2);
  assert.equal(asTsv(page), tsv(['--steps', '--only=1'], expression));
  const [first, last] = [2 ** 24 - 1, 2 ** 26 - 1];
  assert.deepEqual([first, last, last - 1, 0].map((row) => page.shownIndex(row)), [0, 1, -1, -1]);
  page.setOnly('0');
  assert.equal(page.shownCount(), 2 ** 26 - 2);
  const tableRows = (k, count) => page.rows(k, count).map((row) => row.split(')')[0] - 1);
  // Across the first one and up to the end, which skips the last row.
  assert.deepEqual(tableRows(first - 1, 2), [first - 1, first + 1]);
  assert.deepEqual(tableRows(2 ** 26 - 5, 10), [2 ** 26 - 4, 2 ** 26 - 3, 2 ** 26 - 2]);
  assert.deepEqual([first + 1, last - 1, last].map((row) => page.shownIndex(row)), [first, 2 ** 26 - 3, -1]);
  page.delete();
});

test('the worked row is tavrel-cli --explain, in words and in symbols', { skip: !haveCli && 'no tavrel-cli' }, () => {
  const page = new engine.Page();
  for (const expression of viewExpressions) {
    page.build(expression);
    for (const row of [1, page.rowCount()]) {
      for (const symbols of [false, true]) {
        page.setSymbols(symbols);
        const args = [`--explain=${row}`, ...(symbols ? ['--symbols'] : []), '--', expression];
        assert.equal(page.workedRow(row).text, execFileSync(cli, args).toString(), args.join(' '));
      }
    }
    assert.deepEqual(page.workedRow(page.rowCount() + 1), {});
  }
  page.delete();
});

test('the variable order is tavrel-cli --vars, kept by "=" while the names fit', { skip: !haveCli && 'no tavrel-cli' }, () => {
  const page = new engine.Page();
  const expression = '(*A OR *B) -> *C AND NOT *Дом';
  page.build(expression);
  const order = ['*ДОМ', '*C', '*A', '*B'];
  const result = page.buildInOrder(order);
  assert.equal(result.table, 'new');
  assert.equal(result.field, expression);
  assert.deepEqual(page.varNames(), order);
  // The names as the expression first names them, for "Как в выражении".
  assert.deepEqual(page.ownNames(), ['*A', '*B', '*C', '*ДОМ']);
  const vars = `--vars=${order.join(',')}`;
  page.setParts(true);
  assert.equal(asTsv(page), tsv(['--steps', vars], expression));
  assert.equal(page.workedRow(6).text, execFileSync(cli, ['--explain=6', vars, '--', expression]).toString());
  // The field edited since: the order rebuilds the table's own text.
  page.build('NOT *Дом OR *C AND (*B OR *A)');
  assert.deepEqual(page.varNames(), order);
  page.setParts(false);
  const swapped = page.buildInOrder(['*A', '*ДОМ', '*C', '*B']);
  assert.equal(swapped.field, 'NOT *Дом OR *C AND (*B OR *A)');
  assert.equal(asTsv(page), tsv(['--vars=*A,*ДОМ,*C,*B'], 'NOT *Дом OR *C AND (*B OR *A)'));
  // Other names drop it, and so does F5.
  page.build('*C OR *A');
  assert.deepEqual(page.varNames(), ['*C', '*A']);
  page.build('(*A OR *B) -> *C AND NOT *Дом');
  assert.deepEqual(page.varNames(), ['*A', '*B', '*C', '*ДОМ']);
  page.buildInOrder(order);
  page.clear();
  page.build(expression);
  assert.deepEqual(page.varNames(), ['*A', '*B', '*C', '*ДОМ']);
  page.delete();
});

test("a text that is no formula has no parts and no worked row, in the tool's words", { skip: !haveCli && 'no tavrel-cli' }, () => {
  // The tool's clause after "tavrel-cli: ", as a sentence.
  const refusal = (args) => {
    try {
      execFileSync(cli, args, { stdio: 'pipe' });
    } catch (failure) {
      const clause = failure.stderr.toString().replace(/^tavrel-cli: /, '').trimEnd();
      return `${clause[0].toUpperCase()}${clause.slice(1)}.`;
    }
    assert.fail(`${args.join(' ')} was not refused`);
  };
  const page = new engine.Page();
  for (const expression of ['*"5" AND 5', '*"&" OR *A & *B']) {
    assert.equal(page.build(expression).table, 'new', expression);
    assert.equal(page.partsRefusal(), refusal(['--steps', '--', expression]));
    assert.equal(page.setParts(true), false);
    assert.equal(page.header().length, page.varCount() + 2);
    assert.deepEqual(page.workedRow(1), { message: refusal(['--explain=1', '--', expression]) });
    // The choice is kept: the next formula shows its parts.
    page.build('*A -> *B');
    assert.equal(page.header().length, 4);
    page.build('NOT *A -> *B');
    assert.deepEqual(page.header(), ['№', '*A', '*B', 'NOT *A', 'F']);
    page.setParts(false);
  }
  page.delete();
});
