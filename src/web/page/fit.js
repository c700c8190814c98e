// "Passt es?": with the gap's length, one line says whether the car fits, in how many
// moves, where to stop for one and what that leaves to either car; it refuses a gap
// that is not a length or negative, and gives no verdict where the inputs make no car
// or no guide. Beside the guide, what a careful driver should know of its manoeuvre.
// The core decides and writes every line; the newest guide's fit line also stands
// beneath the gap field, where a driver who changes the gap looks.
import { element } from './dom.js';
import { fill } from './hints.js';
import * as language from './language.js';
import { shown } from './sentences.js';

const beside = document.getElementById('gap-answer');
let mirrored = null;  // the view whose line stands beneath the gap field

function copyBeside() {
  beside.hidden = mirrored === null || mirrored.node.hidden;
  if (beside.hidden) return;
  beside.className = mirrored.node.className;
  beside.textContent = mirrored.node.textContent;
}

// A guide's fit line, as { node, render }: its element, hidden while the click's
// sentences (sentences.js) have no fit, and what shows it from sentences asked anew.
// A gap that is not a number has the core's message in the line's title in German, the
// core's language.
export function view(core) {
  const node = element('p', 'fit');
  node.hidden = true;
  const made = { node };
  made.render = (said) => {
    const { fit } = said;
    node.hidden = fit === null;
    if (fit !== null) {
      node.className = `fit ${fit.verdict}`;
      node.textContent = shown(core, fit.line);
      if (!fit.read && language.current() === 'de') node.title = shown(core, fit.message);
      else node.removeAttribute('title');
    }
    if (made === mirrored) copyBeside();
  };
  return made;
}

// A guide's warnings (the street it needs, the reach over the kerb, a first arc that
// comes down on the front car, the exact angle), as { node, render }: the list, and
// what shows it from the click's sentences asked anew.
export function warningsView(core) {
  const node = element('ul', 'warnings');
  return { node, render: (said) => fill(core, node, said.warnings) };
}

// Shows the line of fitView (a view, or null for none) beneath the gap field from now on.
export function showBeside(fitView) {
  mirrored = fitView;
  copyBeside();
}
