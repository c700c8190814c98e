// Failures in a driver's words: a text that is not a number names its field, which is
// marked and focused; a calculation that fails says why from how far its working got.
// The core writes the words; its own message stays beneath, for the record and for
// support.
import { element } from './dom.js';
import * as language from './language.js';

const plain = document.getElementById('failure-plain');
let explain = null;  // what says the failure shown in the page's language, while one shows

// On a phone the failure box lies below the form, out of sight of the focused field,
// so the field also gets the plain words beneath it.
const besideField = element('p', 'field-error');
besideField.setAttribute('aria-hidden', 'true');

function render() {
  if (!explain) return;
  plain.textContent = explain();
  besideField.textContent = plain.textContent;
}

// field: the field the core stopped reading at, or ''; inputs: the elements by field
// name; explanation: what gives the failure's plain words, as they are to be shown,
// in the page's language of the moment.
export function show({ field, inputs, explanation }) {
  explain = explanation;
  render();
  if (field) {
    const input = inputs[field];
    input.setAttribute('aria-invalid', 'true');
    input.setAttribute('aria-describedby', `failure-plain ${input.getAttribute('aria-describedby')}`);
    input.closest('.entry').after(besideField);
    input.focus();
  } else {
    plain.focus();
  }
}

export function clear(inputs) {
  explain = null;
  plain.textContent = '';
  besideField.remove();
  for (const input of Object.values(inputs)) {
    if (!input.hasAttribute('aria-invalid')) continue;
    input.removeAttribute('aria-invalid');
    input.setAttribute('aria-describedby', input.getAttribute('aria-describedby').replace('failure-plain ', ''));
  }
}

language.follow(render);
