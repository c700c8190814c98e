// Failures in a driver's words: a text that is not a number names its field, which is
// marked and focused; a calculation that fails says why from how far its working got,
// marking the fields to blame (negative, or beyond any car). The core writes the words;
// its own message stays beneath, for the record and for support: in German as it is,
// in English behind "Details". A click that leaves no guide shows its hints here.
import { element } from './dom.js';
import * as hints from './hints.js';
import * as language from './language.js';
import { shown } from './sentences.js';

const plain = document.getElementById('failure-plain');
const hintList = document.getElementById('failure-hints');
const details = document.getElementById('failure-details');
let failed = null;  // { core, about, withHints } of the failure shown, while one shows

// On a phone the failure box lies below the form, out of sight of the focused field,
// so the field also gets the plain words beneath it.
const besideField = element('p', 'field-error');
besideField.setAttribute('aria-hidden', 'true');

function render() {
  details.open = language.current() !== 'en';
  if (!failed) return;
  const said = failed.about();
  plain.textContent = shown(failed.core, said.failure);
  besideField.textContent = plain.textContent;
  hints.fill(failed.core, hintList, failed.withHints ? said.hints : []);
}

// A failed click: marked the ids of the fields to mark, the first one focused (none: the
// plain words are); inputs the elements by field id; about what gives the click's
// sentences (sentences.js) in the page's language of the moment; withHints whether
// its hints show here, for a click that left no guide to show them above.
export function show({ core, marked, inputs, about, withHints }) {
  failed = { core, about, withHints };
  render();
  for (const id of marked) {
    const input = inputs[id];
    input.setAttribute('aria-invalid', 'true');
    input.setAttribute('aria-describedby', `failure-plain ${input.getAttribute('aria-describedby')}`);
  }
  if (marked.length > 0) {
    const first = inputs[marked[0]];
    first.closest('.entry').after(besideField);
    first.focus();
  } else {
    plain.focus();
  }
}

// Takes away the failure shown, if any: its words, its hints, the words beside the
// field and the marks on inputs (the elements by field id).
export function clear(inputs) {
  failed = null;
  plain.textContent = '';
  hintList.hidden = true;
  hintList.replaceChildren();
  besideField.remove();
  for (const input of Object.values(inputs)) {
    if (!input.hasAttribute('aria-invalid')) continue;
    input.removeAttribute('aria-invalid');
    input.setAttribute('aria-describedby', input.getAttribute('aria-describedby').replace('failure-plain ', ''));
  }
}

language.follow(render);
render();
