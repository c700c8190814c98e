// "Passt es?": with the gap's length, one line says whether the car fits and by how
// much, refuses a gap that is not a number or negative, and gives no verdict where the
// inputs make no car or no guide. The core decides and writes the line; the newest
// guide's line also stands beneath the gap field, where a driver who changes the gap
// looks.
import { element } from './dom.js';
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

// Shows the line of fitView (a view, or null for none) beneath the gap field from now on.
export function showBeside(fitView) {
  mirrored = fitView;
  copyBeside();
}
