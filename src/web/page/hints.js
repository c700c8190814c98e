// Hints that do not block: values no car has, which usually mean a slip (metres or
// centimetres, swapped fields, a turning circle typed as the radius). The guide is
// still computed exactly and shown, with the hints above it.
import { element } from './dom.js';
import * as sentences from './sentences.js';

// Millimetres that cars from the smallest city car to a long van have.
const usual = { L: [2000, 12000], B: [1000, 3000], la: [1500, 7000], R: [3000, 8000] };
const largestRadius = 8000;

// The hints for the values the core computed with (the radius halved from a turning
// circle, which circle says the fourth text is), as [kind, fieldIds, ...details].
export function find({ inputs, texts: typed, circle, separator }) {
  const hints = [];
  const metres = [];
  const centimetres = [];
  for (const [field, [low, high]] of Object.entries(usual)) {
    const value = inputs[field];
    if (!(value > 0 && value < low)) continue;
    if (value * 1000 >= low && value * 1000 <= high) metres.push(field);
    else if (value * 10 >= low && value * 10 <= high) centimetres.push(field);
  }
  if (inputs.d > 0 && inputs.d < 5) metres.push('d');
  if (metres.length > 0) hints.push(['metres', metres]);
  if (centimetres.length > 0) hints.push(['centimetres', centimetres]);
  // A slip of units explains any proportions: swapped fields are suspected only without one.
  const unitsSlipped = hints.length > 0;
  if (!unitsSlipped && inputs.L > 0 && inputs.la >= inputs.L) hints.push(['wheelbase', []]);
  if (!unitsSlipped && inputs.L > 0 && inputs.B >= inputs.L) hints.push(['width', []]);
  const negative = ['L', 'B', 'la', 'R', 'd'].filter((field) => inputs[field] < 0);
  if (negative.length > 0) hints.push(['negative', negative]);
  if (!circle && inputs.R > largestRadius) hints.push(['circleAsRadius', []]);
  const grouping = new RegExp(`^ *[+-]?\\d{1,3}\\${separator}\\d{3} *$`);
  for (const field of ['L', 'B', 'la', 'R', 'd']) {
    if (grouping.test(typed[field])) hints.push(['grouping', [field], typed[field], separator]);
  }
  return hints;
}

// The hints as a list to stand above a guide, as { node, render }: its element, and
// what asks the core for them again in the page's language; null when there are none.
export function view(core, hints, circle) {
  if (hints.length === 0) return null;
  const node = element('ul', 'hints');
  const render = () => {
    node.replaceChildren(...hints.map((hint) => element('li', undefined,
      sentences.shown(core, sentences.hint(core, hint, circle)))));
  };
  render();
  return { node, render };
}
