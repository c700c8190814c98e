// The page's starting values: a typical car of a class fills in all five numbers, and
// the safety distance starts at a preset instead of empty. Both are said to be
// typical or preset, in words the core gives; the figures are the values typed in,
// which the core reads as it reads any.
import { element } from './dom.js';
import * as language from './language.js';
import * as loader from './loader.js';
import { readJson } from './storage.js';
import * as turning from './turning.js';

// Representative of each class rather than any model (mm): length, width without
// mirrors, wheelbase, turning circle.
const classes = [
  { de: 'Kleinwagen', en: 'Small car', L: 4050, B: 1750, la: 2550, W: 10600 },
  { de: 'Kompaktklasse', en: 'Compact car', L: 4350, B: 1800, la: 2650, W: 11000 },
  { de: 'Mittelklasse', en: 'Mid-size car', L: 4750, B: 1840, la: 2830, W: 11600 },
  { de: 'Oberklasse', en: 'Full-size car', L: 5200, B: 1950, la: 3100, W: 12400 },
  { de: 'SUV', en: 'SUV', L: 4550, B: 1850, la: 2680, W: 11500 },
  { de: 'Kleintransporter', en: 'Small van', L: 5000, B: 1930, la: 3050, W: 12000 },
];
const presetDistance = 500;
const choose = { de: '– Klasse wählen –', en: '– choose a class –' };

const picker = document.getElementById('typical-car');
const caption = document.getElementById('typical-caption');
const distance = document.getElementById('d');
const field = (id) => document.getElementById(id);

// A fresh visit starts with the preset distance; one that typed before keeps its own.
const distanceNote = element('p', 'field-note');
distanceNote.id = 'd-preset';
document.getElementById('d-note').after(distanceNote);
distance.setAttribute('aria-describedby', `${distance.getAttribute('aria-describedby')} d-preset`);
if (readJson('last') === null && distance.value === '') distance.value = String(presetDistance);

function fill(car) {
  const values = { L: car.L, B: car.B, la: car.la, R: turning.current() === 'circle' ? car.W : car.W / 2, d: presetDistance };
  for (const [id, value] of Object.entries(values)) {
    field(id).value = String(value);
    // As typed: the page remembers it and clears what belonged to the values before.
    field(id).dispatchEvent(new Event('input', { bubbles: true }));
  }
}

picker.addEventListener('change', () => {
  const car = classes[Number(picker.value)];
  if (car) fill(car);
});
// A number typed afterwards makes the values the driver's own.
for (const id of ['L', 'B', 'la', 'R']) {
  field(id).addEventListener('input', (event) => {
    if (event.isTrusted) picker.value = '';
  });
}

function renderChoice() {
  const lang = language.current();
  const chosen = picker.value;
  picker.replaceChildren(new Option(choose[lang], ''), ...classes.map((car, i) => new Option(car[lang], String(i))));
  picker.value = chosen;
}
renderChoice();
language.follow(renderChoice);

loader.core.then((core) => {
  const render = () => {
    const words = core.presetWords(presetDistance, language.current());
    caption.textContent = words.caption;
    distanceNote.textContent = words.distance;
  };
  const showNote = () => {
    distanceNote.hidden = distance.value.trim() !== String(presetDistance);
  };
  render();
  showNote();
  language.follow(render);
  distance.addEventListener('input', showNote);
});
