// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The module as the page calls it (web/core/abstand.h), under Node:
//     node glue.mjs path/to/abstand.mjs
// The module is built for the browser; Node hands it the wasm's bytes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const modulePath = process.argv[2];
const { default: createAbstand } = await import(pathToFileURL(modulePath));
const core = await createAbstand({
  wasmBinary: readFileSync(modulePath.replace(/\.mjs$/, '.wasm')),
});

const separator = (regional) => core.setSeparator(regional);
const ok = (...texts) => core.ok(...texts);
const exact = (field, text) => core.exact(field, text);
const filter = (text, start, end, typed) => core.filter(text, start, end, typed.codePointAt(0));

// The worked example of the start-up, as the desktop shows it.
const example = [
  ['FloatEdit_ax', '3'], ['FloatEdit_ay', '-4'], ['FloatEdit_az', '1'],
  ['FloatEdit_bx', '-2'], ['FloatEdit_by', '5'], ['FloatEdit_bz', '2'],
  ['FloatEdit_cx', '1'], ['FloatEdit_cy', '7'], ['FloatEdit_cz', '-6'],
  ['Edit_ax', '3'], ['Edit_ay', '-4'], ['Edit_az', '1'],
  ['Edit_ux', '-5'], ['Edit_uy', '9'], ['Edit_uz', '1'],
];
// Its results: each field, its text and the exact line the field shows
// while it holds that text.
const results = (separatorMark) => [
  ['Edit_konst', '174', 'exakt: 174'], ['Edit_r', '-204', 'exakt: -204'],
  ['Edit_rquadrat', '107', 'exakt: 107'], ['Edit_Zaehler', '102', 'exakt: 102'],
  ['Edit_Nenner', '107', 'exakt: 107'],
  ['Edit_rmin', `0${separatorMark}953271028037383`, 'exakt: 102/107'],
  ['Edit_dmin', `8${separatorMark}76164112139883`, 'exakt: 37/107 · √642'],
  ['Edit_Flaeche', `45${separatorMark}3155602414888`, 'exakt: 37/2 · √6'],
];
const writes = (rows) => rows.map(([field, text]) => [field, text]);
// Each row's exact line as the module gives it for the row's text.
const exactLines = (rows) => rows.map(([field, text]) => [field, text, exact(field, text)]);
const error = (text) => ({ caption: 'abstand', kind: 'error', text });

test('the separator the regional settings name becomes "," or "."', () => {
  assert.equal(separator('.'), '.');
  assert.equal(separator('٫'), '.');
  assert.equal(separator(''), '.');
  assert.equal(separator(','), ',');
});

test('start-up writes the worked example', () => {
  separator(',');
  assert.deepEqual(core.start(),
    { writes: [...example, ...writes(results(','))], message: null, focus: null });
  assert.deepEqual(exactLines(results(',')), results(','));
});

test('OK reads the nine fields in order and computes', () => {
  separator('.');
  core.start();
  const reply = ok('3', '-4', '1', '-2', '5', '2', '1', '7', '-6');
  assert.deepEqual(reply.writes.map((write) => write[0]), [
    'Edit_ax', 'Edit_ux', 'Edit_ay', 'Edit_uy', 'Edit_az', 'Edit_uz',
    'Edit_ux', 'Edit_uy', 'Edit_uz', ...results('.').map((write) => write[0])]);
  assert.deepEqual(reply.writes.slice(9), writes(results('.')));
  assert.deepEqual(exactLines(results('.')), results('.'));
  assert.equal(reply.message, null);
  assert.equal(reply.focus, null);
});

test('a field that is no number ends the click there, with u half updated', () => {
  separator(',');
  core.start();  // B = (-2, 5, 2)
  const reply = ok('1', '1', '1', '2,5', 'x', '0', '0', '0', '0');
  assert.deepEqual(reply.writes, [
    ['Edit_ax', '1'], ['Edit_ux', '-3'], ['Edit_ay', '1'], ['Edit_uy', '4'],
    ['Edit_az', '1'], ['Edit_uz', '1'], ['Edit_ux', '1,5']]);
  assert.deepEqual(reply.message, error("'x' ist kein gültiger Fließkommawert."));
  assert.equal(reply.focus, 'FloatEdit_by');
});

test('failures and the information come after the writes', () => {
  separator(',');
  const coincide = ok('1', '2', '3', '1', '2', '3', '0', '0', '0');
  const coefficients = [['Edit_konst', '14', 'exakt: 14'], ['Edit_r', '0', 'exakt: 0'],
    ['Edit_rquadrat', '0', 'exakt: 0']];
  assert.deepEqual(coincide.writes.slice(-3), writes(coefficients));
  assert.deepEqual(exactLines(coefficients), coefficients);
  assert.deepEqual(coincide.message,
    { caption: 'abstand', kind: 'info', text: 'Punkt A muss ungleich Punkt B sein !' });

  const overflow = ok('1e200', '0', '0', '0', '0', '0', '0', '0', '0');
  assert.equal(overflow.writes.at(-1)[0], 'Edit_uz');
  assert.deepEqual(overflow.message, error('Überlauf bei Fließkommaoperation.'));
  assert.equal(overflow.focus, null);

  const beyond = ok('0', '1e400', '0', '0', '0', '0', '0', '0', '0');
  assert.deepEqual(beyond.message, error('Überlauf bei Fließkommaoperation.'));
  assert.equal(beyond.focus, 'FloatEdit_ay');
});

// A field's text reaches the filter's answer as it was typed, and a message
// as the box shows it: one paragraph, direction marks gone, control
// characters and line separators as spaces, and of a text too long for any
// screen a thousand UTF-16 units either side of "…".
test('texts reach the page as they are, messages as one paragraph', () => {
  const refused = (text) => `'${text}' ist kein gültiger Fließkommawert.`;
  const long = '7'.repeat(1500) + 'x😀' + '8'.repeat(1500);
  for (const [typed, shown] of [
    ['"a\\b\u0001\n\u001f😀ä', refused('"a\\b   😀ä')],
    ['\u202e12\u2028\u2066x\u2069', refused('12 x')],
    [long, refused(long).slice(0, 1000) + '…' + refused(long).slice(-1000)]]) {
    assert.deepEqual(ok(typed, '0', '0', '0', '0', '0', '0', '0', '0').message, error(shown));
    assert.equal(filter(typed, 2, 2, 'x').text, typed);
  }
});

// The page's strings cross unit by unit: the key filter takes and gives back
// a NUL and a lone surrogate as they are, in a short text and in one longer
// than a decoder's shortcut; what the core reads as UTF-8 has one U+FFFD for
// each lone surrogate, and a typed one is refused as U+FFFD is.
test('NULs and lone surrogates cross whole; read as numbers, a lone surrogate is U+FFFD', () => {
  for (const text of ['1\uD800', '\uDC002', '1\u00002', `${'9'.repeat(40)}\uDBFF\u0000\uDC00\uD800`]) {
    assert.equal(filter(text, 0, 0, '5').text, `5${text}`);
    assert.equal(core.type(text, text.length, text.length, '12').text, `${text}12`);
  }
  const refused = (text) => error(`'${text}' ist kein gültiger Fließkommawert.`);
  for (const [typed, shown] of [['1\uD800', '1\uFFFD'], ['\uDC00\uD800', '\uFFFD\uFFFD'],
    ['\uD83D\uDE00', '\uD83D\uDE00'], ['1\u00002', '1 2']]) {
    assert.deepEqual(ok(typed, '0', '0', '0', '0', '0', '0', '0', '0').message, refused(shown));
  }
  const typed = core.type('1', 1, 1, '\uDC002\uD800');
  assert.deepEqual([typed.text, typed.edits, typed.refused], ['12', 1, 2]);
});

test('a result shows its exact line while it holds the text last written there', () => {
  separator(',');
  core.start();
  const rmin = ['Edit_rmin', '0,953271028037383'];
  assert.equal(exact(...rmin), 'exakt: 102/107');
  // Any other text, a number of another field's, or a field that is no result.
  for (const [field, text] of [['Edit_rmin', '12'], ['Edit_rmin', '0,95327102803738'],
    ['Edit_rmin', '0,953271028037383 '], ['Edit_rmin', ''], ['Edit_Nenner', '0,953271028037383'],
    ['Edit_ax', '3'], ['FloatEdit_ax', '3'], ['', '']]) {
    assert.equal(exact(field, text), '', `${field} ${text}`);
  }
  // A click that ends at a read writes no result: each keeps its line.
  ok('x', '0', '0', '0', '0', '0', '0', '0', '0');
  assert.equal(exact(...rmin), 'exakt: 102/107');
  // The same text written again carries the new click's exact value.
  ok('0', '0', '0', '1', '0', '0', '0', '1', '0');
  assert.deepEqual([exact('Edit_dmin', '1'), exact('Edit_Flaeche', '0,5')],
    ['exakt: 1', 'exakt: 1/2']);
  assert.equal(exact(...rmin), '');
  ok('0', '0', '0', '1', '0', '0', '0', '1', '1e-10');
  assert.deepEqual([exact('Edit_dmin', '1'), exact('Edit_Flaeche', '0,5')],
    ['exakt: 1/10000000000 · √100000000000000000001',
      'exakt: 1/20000000000 · √100000000000000000001']);
});

test('the solution as steps of lines of pieces, each line with its plain form', () => {
  separator(',');
  core.start();
  const solution = core.loesungsweg();
  assert.equal(solution.titel, 'Lösungsweg: A(3 | -4 | 1), B(-2 | 5 | 2), C(1 | 7 | -6)');
  assert.equal(solution.schritte.length, 6);
  const plain = (teil) => (teil.art === 'text' ? teil.text : teil.klartext);
  let text = `${solution.titel}\n`;
  for (const schritt of solution.schritte) {
    text += `\n${schritt.titel}\n`;
    for (const zeile of schritt.zeilen) {
      assert.equal(zeile.teile.map(plain).join(''), zeile.text);
      text += `${zeile.text}\n`;
    }
  }
  assert.equal(solution.text, text);
  const dmin = solution.schritte[4].zeilen.find((zeile) => zeile.text.startsWith('dmin = '));
  assert.deepEqual(dmin.teile, [
    { art: 'text', text: 'dmin = ' }, { art: 'wurzel', radikand: 'f(rmin)', klartext: '√f(rmin)' },
    { art: 'text', text: ' = ' }, { art: 'bruch', zaehler: '37', nenner: '107', klartext: '37/107' },
    { art: 'text', text: ' · ' }, { art: 'wurzel', radikand: '642', klartext: '√642' },
    { art: 'text', text: ' ≈ 8,76164112139883' }]);
  // A click that ends early ends its solution there.
  ok('1', '2', '3', '1', '2', '3', '0', '0', '0');
  assert.equal(core.loesungsweg().schritte.length, 4);
});

test('a change beyond the double range is reported, the text stays', () => {
  for (const [text, message] of [
    ['1e400', error('Überlauf bei Fließkommaoperation.')],
    ['-9e99999999999999999999', error('Überlauf bei Fließkommaoperation.')],
    // An exponent whose digits pass 2^31 on the way: long has 32 bits here.
    ['1e29658107524', error('Überlauf bei Fließkommaoperation.')],
    ['1,5', null], ['1e-400', null], ['abc', null], ['', null]]) {
    assert.deepEqual(core.fieldChanged(text), { message }, text);
  }
});

test('the key filter counts places in UTF-16 code units', () => {
  assert.deepEqual(filter('1e5', 2, 2, '-'), {
    accepted: true, backspace: false, start: 2, length: 0, inserted: '-', text: '1e-5', caret: 3,
  });
  assert.deepEqual(filter('-5', 0, 0, '+'), {
    accepted: true, backspace: false, start: 0, length: 1, inserted: '+', text: '+5', caret: 1,
  });
  assert.deepEqual(filter('a😀b', 3, 3, '\b'), {
    accepted: true, backspace: true, start: 1, length: 2, inserted: '', text: 'ab', caret: 1,
  });
  assert.deepEqual(filter('😀', 2, 2, '7'), {
    accepted: true, backspace: false, start: 2, length: 0, inserted: '7', text: '😀7', caret: 3,
  });
  assert.deepEqual(filter('12', 2, 2, 'x'), {
    accepted: false, backspace: false, start: 0, length: 0, inserted: '', text: '12', caret: 2,
  });
  assert.equal(filter('12', 2, 2, '𝟏').accepted, false);
});

// A text typed at once goes through the filter as its characters one by one
// would: the same text and caret, each refused code point counted.
test('a whole text typed at once is filtered code point by code point', () => {
  for (const [text, start, end, typed] of [
    ['3', 0, 1, '1x,e-5'], ['-5', 0, 0, '+'], ['1e-5', 0, 2, '+9'], ['', 0, 0, '😀1\b2,,3'],
    ['12', 2, 2, '𝟏１٣'], ['7', 1, 1, '1'.repeat(3000)]]) {
    let now = { text, caret: end };
    let selection = [start, end];
    let refused = 0;
    let edits = 0;
    let last = null;
    for (const character of typed) {
      const edit = filter(now.text, ...selection, character);
      if (!edit.accepted) {
        ++refused;
        continue;
      }
      ++edits;
      last = edit;
      now = edit;
      selection = [edit.caret, edit.caret];
    }
    const all = core.type(text, start, end, typed);
    assert.deepEqual([all.text, all.caret, all.edits, all.refused], [now.text, now.caret, edits, refused]);
    if (last) {
      const { text: _text, caret: _caret, ...fields } = last;
      assert.deepEqual(all.last, fields);
    }
  }
});
