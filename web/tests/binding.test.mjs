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
