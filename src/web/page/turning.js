// The turning figure as a turning circle (a diameter, as data sheets give it) or as a
// radius; the field's label and a note say which one the page computes with.
import * as language from './language.js';

const texts = {
  de: { label: { radius: 'Radius', circle: 'Wendekreis' },
    note: { radius: 'Die Seite rechnet mit diesem Radius (halber Wendekreis).',
      circle: 'Wendekreis W aus dem Datenblatt; die Seite rechnet mit dem Radius R = W / 2.' } },
  en: { label: { radius: 'Turning radius', circle: 'Turning circle' },
    note: { radius: 'The page computes with this radius (half the turning circle).',
      circle: 'Turning circle W from the spec sheet; the page computes with the radius R = W / 2.' } },
};
const choices = [...document.querySelectorAll('input[name="turning"]')];
const label = document.getElementById('R-label');
const note = document.getElementById('turning-note');

// The choice, "radius" or "circle".
export const current = () => choices.find((choice) => choice.checked).value;

// The field's label for choice, "radius" or "circle", in the page's language.
export const labelFor = (choice) => texts[language.current()].label[choice];

function render() {
  label.textContent = labelFor(current());
  note.textContent = texts[language.current()].note[current()];
}

// Chooses value, "radius" or "circle"; any other keeps the choice.
export function set(value) {
  const choice = choices.find((c) => c.value === value);
  if (choice) choice.checked = true;
  render();
}

for (const choice of choices) choice.addEventListener('change', render);
language.follow(render);
render();
