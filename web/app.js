// The page: the window's field, word buttons and grid, over the engine
// compiled to WebAssembly. Whatever the user typed reaches the document as
// text (textContent, value), never as markup.

import TavrelModule from './tavrel.js';

const $ = (id) => document.getElementById(id);
const field = $('expression');
const grid = $('grid');
const gridHead = $('grid-head');
const gridSpace = $('grid-space');
const gridRows = $('grid-rows');
const statusLine = $('status');

let engine = null; // the module
let page = null; // its Page: the build state and the table

// ---- Loading ----------------------------------------------------------

// The .wasm is fetched here rather than by the module's own loader, so that
// a server without the WebAssembly type still serves a working page.
function instantiateWasm(imports, receive) {
  const url = new URL('tavrel.wasm', import.meta.url);
  const fromBytes = () =>
    fetch(url)
      .then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.instantiate(bytes, imports));
  const instantiated =
    typeof WebAssembly.instantiateStreaming === 'function'
      ? WebAssembly.instantiateStreaming(fetch(url), imports).catch(fromBytes)
      : fromBytes();
  instantiated.then((result) => receive(result.instance, result.module), loadFailed);
  return {};
}

function loadFailed() {
  statusLine.textContent = 'Не удалось загрузить вычислитель страницы. Обновите страницу.';
}

const ready = TavrelModule({
  instantiateWasm,
  print: () => {},
  printErr: () => {},
}).then((module) => {
  engine = module;
  page = new module.Page();
  page.setSymbols(symbolsChosen());
  document.documentElement.dataset.ready = '1';
}, loadFailed);

if ('serviceWorker' in navigator) {
  // Offline use is a bonus: a browser that refuses it still has the page.
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

// ---- Messages ---------------------------------------------------------

const messageBox = $('message');
let afterMessage = null;

// The window's message box: a caption, the text as it is, OK.
function showMessage(caption, text, after = null) {
  $('message-caption').textContent = caption;
  $('message-text').textContent = text;
  afterMessage = after;
  if (messageBox.open) messageBox.close();
  messageBox.showModal();
}

messageBox.addEventListener('close', () => {
  const after = afterMessage;
  afterMessage = null;
  if (after) after();
});

// ---- The field and the word buttons -----------------------------------

// A word button adds only the spaces that separate the word from its
// neighbours: one before it unless a space is left of the caret, one after
// it unless a space is on the right.
function insertWord(word) {
  const text = field.value;
  const caret = field.selectionStart;
  const before = text.slice(0, caret);
  const after = text.slice(caret);
  let inserted = word;
  if (before !== '' && !before.endsWith(' ')) inserted = ' ' + inserted;
  if (after !== '' && !after.startsWith(' ')) inserted += ' ';
  field.value = before + inserted + after;
  field.focus();
  field.setSelectionRange(caret + inserted.length, caret + inserted.length);
}

for (const button of document.querySelectorAll('.word[data-word]')) {
  button.addEventListener('click', () => insertWord(button.dataset.word));
}

// Lets the status line paint before a long build takes the thread.
const nextPaint = () =>
  new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

let building = false;

async function build() {
  if (building) return;
  building = true;
  try {
    await ready;
    if (!page) return;
    statusLine.textContent = 'Построение таблицы истинности…';
    document.body.classList.add('busy');
    await nextPaint();
    const typed = field.value;
    let result;
    try {
      result = page.build(typed);
    } catch (error) {
      statusLine.textContent = '';
      showMessage('Ошибка', 'Вычислитель страницы остановился. Обновите страницу.');
      return;
    } finally {
      document.body.classList.remove('busy');
    }
    applyBuild(result, typed);
  } finally {
    building = false;
  }
}

// What a build answered: the field, the table, the message.
function applyBuild(result, typed) {
  if (result.field !== undefined && result.field !== typed) field.value = result.field;
  if (result.table === 'new') showTable();
  else if (result.table === 'cleared') clearGrid();
  else showStatus();
  const select = () => {
    if (result.focus) field.focus();
    if (result.selStart !== undefined) field.setSelectionRange(result.selStart, result.selEnd);
  };
  select();
  if (result.message) showMessage(result.caption, result.message, select);
}

$('build').addEventListener('click', build);

function clearAll() {
  field.value = '';
  if (page) page.clear();
  clearGrid();
  field.focus();
}

$('clear').addEventListener('click', clearAll);

field.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && event.ctrlKey && !event.altKey && !event.shiftKey) {
    event.preventDefault();
    build();
  }
});

// ---- The grid ---------------------------------------------------------

// Browsers cap an element's height; a taller table scrolls in proportion,
// with the first row on screen kept here rather than read from the bar.
const kMaxSpace = 8_000_000;

// Rows are counted as shown: with only the rows where F is one digit, row
// k is the k-th of those, and the engine names its table row.
const table = {
  built: false,
  rows: 0, // shown
  total: 0,
  vars: 0,
  first: 0, // the first row on screen, from 0
  current: -1, // the row whose F cell is selected
  currentRow: -1, // its table row, from 0
  rowHeight: 26,
  scaled: false,
  layout: 0, // counts the headers laid out, so that new columns repaint
  painted: '', // what the rows on screen show
  settingTop: null, // the scroll position the page itself set last
};

function rowHeight() {
  const value = parseFloat(getComputedStyle(grid).getPropertyValue('--row'));
  return Number.isFinite(value) && value > 0 ? value : 26;
}

// Rows fully on screen below the header.
function fit() {
  return Math.max(1, Math.floor((grid.clientHeight - table.rowHeight) / table.rowHeight));
}

function maxScroll() {
  return Math.max(0, grid.scrollHeight - grid.clientHeight);
}

function lastFirst() {
  return Math.max(0, table.rows - fit());
}

function columnWidth(chars) {
  return `calc(${Math.min(Math.max(chars, 1), 24)}ch + 17px)`;
}

const viewIds = ['goto', 'copy', 'save', 'format', 'order', 'parts', 'only'];

function showTable() {
  table.built = true;
  table.total = page.rowCount();
  table.vars = page.varCount();
  table.first = 0;
  table.current = -1;
  table.currentRow = -1;
  closeWorked();
  layOut();
  setTop(0);
  paint();
  showStatus();
  for (const id of viewIds) $(id).disabled = false;
  const refusal = page.partsRefusal();
  $('parts').disabled = refusal !== '';
  $('parts').parentElement.title = refusal;
  $('only').disabled = !page.canFilter();
  showWorkedItem();
}

// The header, the columns and the scroll height, for the table and the
// view chosen; the rows are painted after it.
function layOut() {
  table.layout += 1;
  table.rows = page.shownCount();
  table.rowHeight = rowHeight();
  const header = page.header();
  const label = Math.max(`${table.total})`.length, 1);
  const columns = [`calc(${label}ch + 17px)`];
  for (let i = 1; i < header.length - 1; ++i) columns.push(columnWidth([...header[i]].length));
  columns.push(columnWidth(1));
  grid.style.setProperty('--columns', columns.join(' '));
  gridHead.replaceChildren(
    ...header.map((name) => {
      const cell = document.createElement('span');
      cell.setAttribute('role', 'columnheader');
      cell.textContent = name;
      cell.title = name;
      return cell;
    }),
  );
  const total = table.rows * table.rowHeight;
  table.scaled = total > kMaxSpace;
  gridSpace.style.height = `${Math.min(total, kMaxSpace)}px`;
  grid.setAttribute('aria-rowcount', String(table.rows + 1));
  gridRows.replaceChildren();
}

// Keeps the selected row on screen after the view changed, if it is shown.
function reshow() {
  if (!table.built) return;
  layOut();
  table.current = table.currentRow >= 0 ? page.shownIndex(table.currentRow) : -1;
  if (table.current >= 0) {
    table.first = -1; // brought on screen afresh
    goToRow(table.current);
  } else {
    table.first = 0;
    setTop(0);
    paint();
  }
  showStatus();
  showWorkedItem();
}

function clearGrid() {
  table.built = false;
  table.rows = 0;
  table.total = 0;
  table.vars = 0;
  table.first = 0;
  table.current = -1;
  table.currentRow = -1;
  gridHead.replaceChildren();
  gridRows.replaceChildren();
  gridSpace.style.height = '0px';
  grid.setAttribute('aria-rowcount', '0');
  for (const id of viewIds) $(id).disabled = true;
  closeWorked();
  showWorkedItem();
  showStatus();
}

function plural(n, one, few, many) {
  const tens = n % 100;
  const units = n % 10;
  if (tens >= 11 && tens <= 14) return many;
  if (units === 1) return one;
  if (units >= 2 && units <= 4) return few;
  return many;
}

function showStatus() {
  if (!table.built) {
    statusLine.textContent = '';
    return;
  }
  const vars = table.vars;
  const rows = table.total;
  statusLine.textContent =
    `${vars} ${plural(vars, 'переменная', 'переменные', 'переменных')}, ` +
    `${rows.toLocaleString('ru-RU')} ${plural(rows, 'строка', 'строки', 'строк')}` +
    (table.rows !== rows ? `, показано ${table.rows.toLocaleString('ru-RU')}` : '');
}

function setTop(top) {
  table.settingTop = Math.min(Math.round(top), maxScroll());
  grid.scrollTop = table.settingTop;
}

// A cell's text, written only when it changed, into the text node it has:
// a jump far down then rewrites digits in place, with no new nodes.
function setText(cell, text) {
  const node = cell.firstChild;
  if (node && node.nodeType === Node.TEXT_NODE && !node.nextSibling) {
    if (node.data !== text) node.data = text;
  } else {
    cell.textContent = text;
  }
}

function setAttribute(element, name, value) {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

// The rows on screen, and nothing else, as elements. The scroll event that
// follows the page's own scrolling finds them painted already.
function paint() {
  if (!table.built) return;
  // Read before the rows change, so that it costs no layout.
  const offset = table.scaled ? grid.scrollTop : table.first * table.rowHeight;
  const count = Math.max(0, Math.min(fit() + 2, table.rows - table.first));
  const key = `${table.layout} ${table.first} ${count} ${table.current} ${offset}`;
  if (key === table.painted) return;
  table.painted = key;
  const rows = count ? page.rows(table.first, count) : [];
  while (gridRows.children.length > rows.length) gridRows.lastChild.remove();
  while (gridRows.children.length < rows.length) {
    const row = document.createElement('div');
    row.className = 'row';
    row.setAttribute('role', 'row');
    gridRows.append(row);
  }
  const cellsPerRow = gridHead.children.length;
  rows.forEach((text, i) => {
    const row = gridRows.children[i];
    const number = table.first + i;
    const tab = text.indexOf('\t');
    const digits = text.slice(tab + 1);
    while (row.children.length > cellsPerRow) row.lastChild.remove();
    while (row.children.length < cellsPerRow) {
      const cell = document.createElement('span');
      cell.setAttribute('role', 'gridcell');
      row.append(cell);
    }
    const label = text.slice(0, tab);
    setText(row.children[0], label);
    for (let c = 0; c < digits.length; ++c) setText(row.children[c + 1], digits[c]);
    setAttribute(row, 'data-row', String(number));
    setAttribute(row, 'data-table-row', String(parseInt(label, 10) - 1));
    setAttribute(row, 'aria-rowindex', String(number + 2));
    row.classList.toggle('current', number === table.current);
  });
  gridRows.style.transform = `translateY(${offset + table.rowHeight}px)`;
}

grid.addEventListener('scroll', () => {
  if (!table.built) return;
  const top = grid.scrollTop;
  if (table.settingTop !== null && Math.abs(top - table.settingTop) < 1) {
    paint();
    return;
  }
  table.settingTop = null;
  if (table.scaled) {
    const max = maxScroll();
    table.first = max > 0 ? Math.round((top / max) * lastFirst()) : 0;
  } else {
    table.first = Math.floor(top / table.rowHeight);
  }
  table.first = Math.min(Math.max(table.first, 0), lastFirst());
  paint();
});

new ResizeObserver(() => {
  if (!table.built) return;
  table.rowHeight = rowHeight();
  table.first = Math.min(table.first, lastFirst());
  paint();
}).observe(grid);

// Brings a row on screen and selects its F cell.
function goToRow(row) {
  if (!table.rows) return;
  row = Math.min(Math.max(row, 0), table.rows - 1);
  table.current = row;
  table.currentRow = -1;
  const shown = fit();
  if (row < table.first) table.first = row;
  else if (row > table.first + shown - 1) table.first = row - shown + 1;
  table.first = Math.min(Math.max(table.first, 0), lastFirst());
  if (table.scaled) {
    const last = lastFirst();
    setTop(last > 0 ? (table.first / last) * maxScroll() : 0);
  } else {
    setTop(table.first * table.rowHeight);
  }
  paint();
  const painted = gridRows.children[table.current - table.first];
  if (painted) table.currentRow = Number(painted.dataset.tableRow);
  showWorkedItem();
}

// A table row (from 0) on screen; a hidden one brings every row back, as
// in the window.
function goToTableRow(row) {
  if (!table.built) return;
  let shown = page.shownIndex(row);
  if (shown < 0) {
    $('only').value = '';
    page.setOnly('');
    layOut();
    showStatus();
    shown = row;
  }
  goToRow(shown);
}

grid.addEventListener('click', (event) => {
  const row = event.target.closest('.rows .row');
  if (row) goToRow(Number(row.dataset.row));
});

// A double click opens the row's working; it does not select a word.
grid.addEventListener('mousedown', (event) => {
  if (event.detail > 1 && event.target.closest('.rows .row')) event.preventDefault();
});

grid.addEventListener('dblclick', (event) => {
  const row = event.target.closest('.rows .row');
  if (row) showWorked(Number(row.dataset.tableRow) + 1);
});

grid.addEventListener('keydown', (event) => {
  if (!table.rows || event.altKey) return;
  // Ctrl+Home and Ctrl+End are the page's, wherever the focus is.
  if ((event.ctrlKey || event.metaKey) && (event.key === 'Home' || event.key === 'End')) return;
  const current = table.current < 0 ? table.first : table.current;
  const step = Math.max(1, fit() - 1);
  let target = null;
  switch (event.key) {
    case 'ArrowDown': target = table.current < 0 ? current : current + 1; break;
    case 'ArrowUp': target = current - 1; break;
    case 'PageDown': target = current + step; break;
    case 'PageUp': target = current - step; break;
    case 'Home': target = 0; break;
    case 'End': target = table.rows - 1; break;
    case 'Enter':
      if (table.currentRow < 0) return;
      event.preventDefault();
      showWorked(table.currentRow + 1);
      return;
    default: return;
  }
  event.preventDefault();
  goToRow(target);
});

// ---- The view: parts, shown rows, notation -----------------------------

$('parts').addEventListener('change', () => {
  page.setParts($('parts').checked);
  reshow();
});

$('only').addEventListener('change', () => {
  page.setOnly($('only').value);
  reshow();
});

function symbolsChosen() {
  return document.querySelector('input[name="notation"]:checked').value === 'symbols';
}

for (const radio of document.querySelectorAll('input[name="notation"]')) {
  radio.addEventListener('change', () => {
    if (!page) return; // the choice is read when the engine is loaded
    page.setSymbols(symbolsChosen());
    if (table.built) {
      layOut();
      paint();
    }
    if (workedRow > 0) showWorked(workedRow);
  });
}

// ---- The worked row ----------------------------------------------------

const workedPanel = $('worked-panel');
let workedRow = 0; // the table row shown, from 1; 0 for none

function showWorkedItem() {
  const button = $('worked');
  const row = table.built ? table.currentRow + 1 : 0;
  button.textContent = `Как получена строка ${row > 0 ? row : 'N'}…`;
  button.disabled = row <= 0;
}

// "Как получена строка N": the steps in the panel under the grid, filled
// again for each row; a text the engine cannot work gets the window's
// message instead.
function showWorked(row) {
  if (!table.built || row < 1) return;
  const worked = page.workedRow(row);
  if (worked.message !== undefined) {
    closeWorked();
    showMessage('Tavrel', worked.message);
    return;
  }
  workedRow = row;
  $('worked-caption').textContent = `Как получена строка ${row}`;
  $('worked-text').textContent = worked.text;
  workedPanel.hidden = false;
}

function closeWorked() {
  workedRow = 0;
  workedPanel.hidden = true;
  $('worked-text').textContent = '';
}

$('worked').addEventListener('click', () => {
  if (table.currentRow < 0) return;
  showWorked(table.currentRow + 1);
  workedPanel.scrollIntoView({ block: 'nearest' });
});
$('worked-close').addEventListener('click', () => {
  closeWorked();
  grid.focus();
});

// ---- The variable order ------------------------------------------------

const orderBox = $('order-box');
const orderList = $('order-list');

function fillOrder(names, current) {
  orderList.replaceChildren(
    ...names.map((name) => {
      const option = document.createElement('option');
      option.textContent = name;
      option.value = name;
      return option;
    }),
  );
  orderList.selectedIndex = Math.min(Math.max(current, 0), names.length - 1);
  orderList.size = Math.min(Math.max(names.length, 2), 10);
  updateOrderButtons();
}

function orderNames() {
  return [...orderList.options].map((option) => option.value);
}

function updateOrderButtons() {
  const at = orderList.selectedIndex;
  $('order-up').disabled = at <= 0;
  $('order-down').disabled = at < 0 || at + 1 >= orderList.options.length;
}

function moveOrder(by) {
  const at = orderList.selectedIndex;
  const to = at + by;
  const names = orderNames();
  if (at < 0 || to < 0 || to >= names.length) return;
  names.splice(to, 0, names.splice(at, 1)[0]);
  fillOrder(names, to);
  orderList.focus();
}

function openOrder() {
  if (!table.built || orderBox.open) return;
  fillOrder(page.varNames(), 0);
  orderBox.returnValue = '';
  orderBox.showModal();
  orderList.focus();
}

orderList.addEventListener('change', updateOrderButtons);
orderList.addEventListener('keydown', (event) => {
  // Ctrl+arrows carry the selected name through the list.
  if ((event.ctrlKey || event.metaKey) && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
    event.preventDefault();
    moveOrder(event.key === 'ArrowUp' ? -1 : 1);
  }
});
$('order-up').addEventListener('click', () => moveOrder(-1));
$('order-down').addEventListener('click', () => moveOrder(1));
$('order-written').addEventListener('click', () => fillOrder(page.ownNames(), 0));
orderBox.addEventListener('close', () => {
  if (orderBox.returnValue !== 'ok' || !table.built) return;
  // The table's own text is built again in this order, as the window does.
  const result = page.buildInOrder(orderNames());
  applyBuild(result, field.value);
});
$('order').addEventListener('click', openOrder);

// ---- Go to row ---------------------------------------------------------

const gotoBox = $('goto-box');
const gotoInput = $('goto-input');
const gotoError = $('goto-error');

function openGoTo() {
  if (!table.built) return;
  gotoError.textContent = '';
  gotoInput.value = '';
  gotoBox.showModal();
  gotoInput.focus();
}

function gotoKind() {
  return document.querySelector('input[name="goto-kind"]:checked').value;
}

// The row asked for, from 0, or the reason there is none.
function readGoTo() {
  const text = gotoInput.value.trim();
  if (gotoKind() === 'digits') {
    const digits = text.replace(/\s+/g, '');
    if (table.vars === 0) return { error: 'В таблице нет переменных: в ней одна строка.' };
    if (!/^[01]+$/.test(digits) || digits.length !== table.vars)
      return { error: `Нужны ${table.vars} ${plural(table.vars, 'цифра', 'цифры', 'цифр')} 0 или 1, по одной на переменную.` };
    return { row: parseInt(digits, 2) };
  }
  if (!/^\d+$/.test(text) || Number(text) < 1 || Number(text) > table.total)
    return { error: `Номер строки — целое число от 1 до ${table.total.toLocaleString('ru-RU')}.` };
  return { row: Number(text) - 1 };
}

$('goto-form').addEventListener('submit', (event) => {
  if (event.submitter && event.submitter.value === 'cancel') return;
  const asked = readGoTo();
  if (asked.error !== undefined) {
    event.preventDefault();
    gotoError.textContent = asked.error;
    gotoInput.focus();
    return;
  }
  goToTableRow(asked.row);
  setTimeout(() => grid.focus(), 0);
});

gotoInput.addEventListener('input', () => {
  gotoError.textContent = '';
});

$('goto').addEventListener('click', openGoTo);

// ---- Textbook notation -------------------------------------------------

const textbookBox = $('textbook-box');
const textbookInput = $('textbook-input');
const textbookResult = $('textbook-result');
const textbookInsert = $('textbook-insert');
let reading = '';
let fieldSelection = [0, 0];

function readTextbook() {
  reading = '';
  textbookResult.classList.remove('refused');
  const typed = textbookInput.value;
  if (typed.trim() === '' || !engine) {
    textbookResult.textContent = '';
  } else {
    const result = engine.Page.textbook(typed);
    if (result.message !== undefined) {
      textbookResult.textContent = result.message;
      textbookResult.classList.add('refused');
    } else {
      reading = result.text;
      textbookResult.textContent = result.hints ? `${reading}\n\n${result.hints}` : reading;
    }
  }
  textbookInsert.disabled = reading === '';
}

async function openTextbook() {
  await ready;
  if (textbookBox.open) return;
  fieldSelection = [field.selectionStart, field.selectionEnd];
  textbookBox.returnValue = '';
  readTextbook();
  textbookBox.showModal();
  textbookInput.focus();
}

textbookInput.addEventListener('input', readTextbook);
textbookBox.addEventListener('close', () => {
  if (textbookBox.returnValue !== 'insert' || reading === '') return;
  // As typed: over the selection, at the caret.
  field.focus();
  field.setRangeText(reading, fieldSelection[0], fieldSelection[1], 'end');
});
$('textbook').addEventListener('click', openTextbook);

// ---- Copying and saving -------------------------------------------------

const kFormats = {
  csv: { suffix: 'csv', type: 'text/csv' },
  tsv: { suffix: 'tsv', type: 'text/tab-separated-values' },
  markdown: { suffix: 'md', type: 'text/markdown' },
  html: { suffix: 'html', type: 'text/html' },
  latex: { suffix: 'tex', type: 'application/x-tex' },
};

// The table's bytes in a format, as tavrel-cli writes them, or the refusal.
function tableBytes(format, forClipboard) {
  const pieces = [];
  let refusal;
  try {
    refusal = page.write(format, forClipboard, (view) => {
      try {
        pieces.push(view.slice());
        return true;
      } catch {
        return false;
      }
    });
  } catch {
    refusal = 'Не хватило памяти, чтобы записать таблицу.';
  }
  return refusal ? { refusal } : { pieces };
}

async function copyTable() {
  if (!table.built) return;
  const made = tableBytes('tsv', true);
  if (made.refusal) return showMessage('Tavrel', made.refusal);
  const text = new TextDecoder().decode(await new Blob(made.pieces).arrayBuffer());
  try {
    await navigator.clipboard.writeText(text);
    statusLine.textContent = 'Таблица скопирована.';
  } catch {
    showMessage('Tavrel', 'Браузер не дал доступа к буферу обмена.');
  }
}

function saveTable() {
  if (!table.built) return;
  const format = $('format').value;
  const made = tableBytes(format, false);
  if (made.refusal) return showMessage('Ошибка', made.refusal);
  const { suffix, type } = kFormats[format];
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob(made.pieces, { type }));
  link.download = `tavrel.${suffix}`;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

$('copy').addEventListener('click', copyTable);
$('save').addEventListener('click', saveTable);

// ---- Keys from anywhere --------------------------------------------------

document.addEventListener('keydown', (event) => {
  if (document.querySelector('dialog[open]')) return;
  const inText = event.target === field || event.target.matches?.('input, select');
  const ctrl = event.ctrlKey || event.metaKey;
  if (event.key === 'F5' && !ctrl && !event.shiftKey && !event.altKey) {
    event.preventDefault();
    clearAll();
  } else if (ctrl && event.shiftKey && (event.key === 'V' || event.key === 'v' || event.code === 'KeyV')) {
    event.preventDefault();
    openTextbook();
  } else if (ctrl && !event.shiftKey && (event.key === 'g' || event.key === 'G' || event.code === 'KeyG')) {
    event.preventDefault();
    openGoTo();
  } else if (ctrl && !inText && (event.key === 'End' || event.key === 'Home') && table.rows) {
    event.preventDefault();
    goToRow(event.key === 'End' ? table.rows - 1 : 0);
    grid.focus();
  }
});
