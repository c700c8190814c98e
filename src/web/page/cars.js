// Your cars: the values saved under a name, picked from a list, renamed and deleted,
// and the values last typed, back after a reload. All in this browser's storage;
// stored data that is damaged or from elsewhere is passed over with a message, and
// damaged data counts once: only the damaged part is lost. Tabs of the page share the
// list: each change is made to the list as stored at that moment, and every tab shows
// what the others store.
import * as language from './language.js';
import * as loader from './loader.js';
import { shown } from './sentences.js';
import { followOtherTabs, readJson, writeJson } from './storage.js';
import * as turningChoice from './turning.js';

const fieldIds = ['L', 'B', 'la', 'R', 'd', 'gap'];
const longestText = 32767;
const longestName = 200;
const texts = {
  de: {
    none: '– kein Auto gewählt –',
    saved: (name) => `„${name}“ gespeichert.`,
    renamed: (name) => `Umbenannt in „${name}“.`,
    deleted: (name) => `„${name}“ gelöscht.`,
    needName: 'Bitte einen Namen eingeben.',
    needCar: 'Bitte zuerst ein gespeichertes Auto wählen.',
    damaged: 'Gespeicherte Daten dieser Seite waren beschädigt und wurden übergangen.',
    notStored: 'Konnte nicht speichern: Der Speicher des Browsers ist voll oder gesperrt.',
  },
  en: {
    none: '– no car chosen –',
    saved: (name) => `"${name}" saved.`,
    renamed: (name) => `Renamed to "${name}".`,
    deleted: (name) => `"${name}" deleted.`,
    needName: 'Please enter a name.',
    needCar: 'Please choose a saved car first.',
    damaged: 'Stored data of this page was damaged and has been passed over.',
    notStored: 'Could not save: the browser\'s storage is full or blocked.',
  },
};
const inputs = Object.fromEntries(fieldIds.map((id) => [id, document.getElementById(id)]));
const picker = document.getElementById('car-list');
const nameInput = document.getElementById('car-name');
const message = document.getElementById('cars-message');
let said = null;  // [key, ...details] of the message shown
let core = null;  // once loaded: a name in a message is typed text, shown as it escapes it

const words = () => texts[language.current()];

function say(key, ...details) {
  said = [key, ...details];
  const text = words()[key];
  const names = core ? details.map((name) => shown(core, name)) : details;
  message.textContent = typeof text === 'function' ? text(...names) : text;
}

const isText = (value, longest) => typeof value === 'string' && value.length <= longest;

// A car's values as stored, or null when they are not what this page writes.
function validValues(values) {
  if (typeof values !== 'object' || values === null) return null;
  const texts = {};
  for (const id of fieldIds) {
    const text = values.texts?.[id] ?? '';
    if (!isText(text, longestText)) return null;
    texts[id] = text;
  }
  const turning = values.turning ?? 'radius';
  return turning === 'radius' || turning === 'circle' ? { texts, turning } : null;
}

// Stores value under name, or says that the browser would not.
function write(name, value) {
  if (writeJson(name, value)) return true;
  say('notStored');
  return false;
}

let damaged = false;
function loadCars() {
  const stored = readJson('cars');
  if (stored === null) return [];
  if (!Array.isArray(stored?.cars)) {
    damaged = true;
    return [];
  }
  const cars = [];
  for (const car of stored.cars) {
    const values = validValues(car);
    if (values && isText(car.name, longestName) && car.name.trim() !== '') cars.push({ name: car.name, ...values });
    else damaged = true;
  }
  return cars;
}

let cars = loadCars();

function current() {
  return { texts: Object.fromEntries(fieldIds.map((id) => [id, inputs[id].value])), turning: turningChoice.current() };
}

function fill({ texts, turning }) {
  for (const id of fieldIds) inputs[id].value = texts[id];
  turningChoice.set(turning);
}

function renderList(selected = picker.value) {
  const none = new Option(words().none, '');
  picker.replaceChildren(none, ...cars.map((car) => new Option(car.name, car.name)));
  picker.value = cars.some((car) => car.name === selected) ? selected : '';
}

const rememberTyped = () => write('last', current());

picker.addEventListener('change', () => {
  const car = cars.find((c) => c.name === picker.value);
  if (!car) return;
  fill(car);
  nameInput.value = car.name;
  rememberTyped();
});

// Stores edit(list) for the list as stored now, which another tab may have changed
// since this one read it; keeps the list shown when the browser will not store it.
function change(edit, selected, ...said) {
  const edited = edit(loadCars());
  if (!write('cars', { cars: edited })) return;
  cars = edited;
  renderList(selected);
  say(...said);
}

// The car picked, as stored now, or undefined (said) when none is picked or another
// tab has taken it away.
function chosen() {
  const car = loadCars().find((c) => c.name === picker.value);
  if (!car) say('needCar');
  return car;
}

const typedName = () => {
  const name = nameInput.value.trim();
  if (name === '') {
    say('needName');
    nameInput.focus();
  }
  return name;
};

document.getElementById('car-save').addEventListener('click', () => {
  const name = typedName();
  if (name === '') return;
  change((stored) => [...stored.filter((car) => car.name !== name), { name, ...current() }], name, 'saved', name);
});

document.getElementById('car-rename').addEventListener('click', () => {
  const car = chosen();
  if (!car) return;
  const name = typedName();
  if (name === '') return;
  change((stored) => stored.filter((c) => c.name === car.name || c.name !== name)
    .map((c) => (c.name === car.name ? { ...c, name } : c)), name, 'renamed', name);
});

document.getElementById('car-delete').addEventListener('click', () => {
  const car = chosen();
  if (!car) return;
  nameInput.value = '';
  change((stored) => stored.filter((c) => c.name !== car.name), '', 'deleted', car.name);
});

for (const input of Object.values(inputs)) input.addEventListener('input', rememberTyped);
for (const choice of document.querySelectorAll('input[name="turning"]')) choice.addEventListener('change', rememberTyped);

const last = readJson('last');
if (last !== null) {
  const values = validValues(last);
  if (values) fill(values);
  else damaged = true;
}
renderList('');
if (damaged) say('damaged');

language.follow(() => {
  renderList();
  if (said) say(...said);
});
loader.core.then((loaded) => {
  core = loaded;
  if (said) say(...said);
});

followOtherTabs('cars', () => {
  cars = loadCars();
  renderList();
});

// The name of the saved car whose five values and turning choice are these (the one
// picked first), or null: the car a guide came from.
export function savedCarOf(texts, turning) {
  const same = (car) => car.turning === turning
    && ['L', 'B', 'la', 'R', 'd'].every((id) => car.texts[id] === texts[id]);
  return (cars.find((car) => car.name === picker.value && same(car)) ?? cars.find(same))?.name ?? null;
}
