// "Passt es?": with the gap's length, one line says whether the car fits in one move
// and by how much, from the core's exact minimum space, in whole millimetres toward
// the safe side. The core reads the gap's text as it reads the five fields and writes
// the line.
import { element } from './dom.js';
import { shown } from './sentences.js';

// The line of a click's sentences (sentences.js), as { node, render }: its element,
// and what shows it again from the sentences asked anew; null when they have no fit
// line. A gap that is not a number is said on the line, with the core's message in
// its title: the guide itself stands.
export function line(core, said) {
  const { fit } = said;
  if (fit === null) return null;
  const node = element('p', `fit ${fit.read ? (fit.fits ? 'fits' : 'short') : 'unread'}`);
  if (!fit.read) node.title = shown(core, fit.message);
  const render = (again) => { node.textContent = shown(core, again.fit.line); };
  render(said);
  return { node, render };
}
