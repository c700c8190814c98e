// Failures in a driver's words: a text that is not a number names its field, which is
// marked and focused; a calculation that fails says why from how far its working got.
// The core's own message stays beneath, for the record and for support.
import { element } from './dom.js';
import * as language from './language.js';

const texts = {
  de: {
    notANumber: (name, text) => `${name}: „${text}“ ist keine Zahl.`,
    empty: (name) => `${name}: Das Feld ist leer, bitte eine Zahl eingeben.`,
    otherSeparator: (separator) => ` Das Dezimaltrennzeichen ist hier „${separator}“.`,
    tooLargeText: (name, text) => `${name}: „${text}“ ist zu groß.`,
    radiusBelowWheelbase: { radius: 'Der Radius muss größer sein als der Achsenabstand.',
      circle: 'Der Wendekreis muss größer sein als der doppelte Achsenabstand.' },
    tooWide: 'Für diesen Radius ist das Auto zu breit: Breite, Achsenabstand und Radius passen nicht zusammen.',
    noAngle: 'Breite, Achsenabstand und Radius passen nicht zusammen: Aus ihnen ergibt sich kein Drehwinkel.',
    radiusTooSmall: 'Der Radius ist zu klein für Breite und Achsenabstand dieses Autos.',
    tooFarSideways: 'Breite und Sicherheitsabstand sind zusammen zu groß für diesen Radius: Zwei Bögen bringen das Auto nicht so weit zur Seite.',
    tooLarge: 'Die Maße ergeben Zahlen, die für eine Anleitung zu groß sind. Stimmen die Einheiten (mm)?',
  },
  en: {
    notANumber: (name, text) => `${name}: "${text}" is not a number.`,
    empty: (name) => `${name}: the field is empty, please enter a number.`,
    otherSeparator: (separator) => ` The decimal separator here is "${separator}".`,
    tooLargeText: (name, text) => `${name}: "${text}" is too large.`,
    radiusBelowWheelbase: { radius: 'The turning radius must be larger than the wheelbase.',
      circle: 'The turning circle must be larger than twice the wheelbase.' },
    tooWide: 'The car is too wide for this turning radius: width, wheelbase and radius do not fit together.',
    noAngle: 'Width, wheelbase and radius do not fit together: no turning angle follows from them.',
    radiusTooSmall: 'The turning radius is too small for this car\'s width and wheelbase.',
    tooFarSideways: 'Width and safety distance together are too large for this radius: two arcs cannot move the car that far sideways.',
    tooLarge: 'The dimensions give figures too large for a guide. Are the units right (mm)?',
  },
};
const plain = document.getElementById('failure-plain');
let current = null;  // what the message shown is about, to say it again in another language

// Whether the text would be a number with the other separator: a point typed in a
// German browser, or a comma in an English one.
function otherSeparatorMeant(text, separator) {
  const other = separator === ',' ? '.' : ',';
  return /^ *[+-]?\d*[.,]\d*([eE][+-]?\d*)? *$/.test(text) && text.includes(other) && /\d/.test(text);
}

// Which step failed, from the quantities the working holds: each is there once
// computed, so the first one missing is where the run stopped.
function calculationReason(outcome) {
  const { working, error } = outcome;
  if (error.kind === 'EOverflow' || working.path !== null) return 'tooLarge';
  if (working.rm === null) return 'radiusBelowWheelbase';
  if (working.Lmin === null) return 'tooWide';
  if (working.X === null) return 'noAngle';
  if (working.XNarrowed === null) return 'tooLarge';
  return Number(working.XNarrowed) > 1 ? 'radiusTooSmall' : 'tooFarSideways';
}

function message({ outcome, field, text, turning, separator }) {
  const words = texts[language.current()];
  if (field) {
    const name = language.fieldName(field === 'R' ? turning : field);
    if (outcome.error.kind === 'EOverflow') return words.tooLargeText(name, language.quoted(text));
    if (text.trim() === '') return words.empty(name);
    return words.notANumber(name, language.quoted(text))
      + (otherSeparatorMeant(text, separator) ? words.otherSeparator(separator) : '');
  }
  const reason = calculationReason(outcome);
  return reason === 'radiusBelowWheelbase' ? words[reason][turning] : words[reason];
}

// On a phone the failure box lies below the form, out of sight of the focused field,
// so the field also gets the plain words beneath it.
const besideField = element('p', 'field-error');
besideField.setAttribute('aria-hidden', 'true');

function render() {
  if (!current) return;
  plain.textContent = message(current);
  besideField.textContent = plain.textContent;
}

// outcome: the click's answer; field: the field the core stopped reading at, or '';
// inputs: the elements by field name; turning: "radius" or "circle".
export function show({ outcome, field, inputs, turning, separator }) {
  current = { outcome, field, text: field ? inputs[field].value : '', turning, separator };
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
  current = null;
  plain.textContent = '';
  besideField.remove();
  for (const input of Object.values(inputs)) {
    if (!input.hasAttribute('aria-invalid')) continue;
    input.removeAttribute('aria-invalid');
    input.setAttribute('aria-describedby', input.getAttribute('aria-describedby').replace('failure-plain ', ''));
  }
}

language.follow(render);
