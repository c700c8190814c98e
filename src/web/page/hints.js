// Hints that do not block: values no car has, which usually mean a slip (metres or
// centimetres, swapped fields, a turning circle typed as the radius or the other way
// round). The core finds them and writes them, one per cause; the guide is still
// computed exactly and shown, with the hints above it.
import { element } from './dom.js';
import { shown } from './sentences.js';

// Shows the sentences from the core (hints, or a guide's warnings) in list, hidden
// when there are none.
export function fill(core, list, hints) {
  list.hidden = hints.length === 0;
  list.replaceChildren(...hints.map((hint) => element('li', undefined, shown(core, hint))));
}

// The hints of a guide, as { node, render }: the list, and what shows it from the
// click's sentences (sentences.js) asked anew.
export function view(core) {
  const node = element('ul', 'hints');
  return { node, render: (said) => fill(core, node, said.hints) };
}
