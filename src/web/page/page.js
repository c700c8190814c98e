// The page's one entry, and its side of a click: hands the five texts and the
// locale's decimal separator to the core (compiled to WebAssembly) and shows what
// comes back. Each module imported sets up its own part of the page.
import './update.js';
import { savedCarOf } from './cars.js';
import { element } from './dom.js';
import * as drawings from './drawing.js';
import * as errors from './errors.js';
import * as fit from './fit.js';
import * as hints from './hints.js';
import * as guideHistory from './guide_history.js';
import * as kerb from './kerb.js';
import * as language from './language.js';
import * as loader from './loader.js';
import * as resultList from './results.js';
import * as turning from './turning.js';

const fields = ['L', 'B', 'la', 'R', 'd'].map((id) => document.getElementById(id));
const byName = Object.fromEntries(fields.map((field) => [field.id, field]));
const gap = document.getElementById('gap');
const form = document.getElementById('car');
const button = document.getElementById('go');
const failure = document.getElementById('failure');
const failureMessage = document.getElementById('failure-message');
const announce = document.getElementById('announce');

// As the window takes the system's separator, the page takes the browser's, in
// either language.
const separator = new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal').value;
const showSeparator = () => {
  document.getElementById('separator').textContent = language.current() === 'en'
    ? `Decimal separator: “${separator}”` : `Dezimaltrennzeichen: „${separator}“`;
};
showSeparator();
language.follow(showSeparator);

// A guide's caption of the saved car it came from, and of a gap not given.
const cardWords = {
  de: { car: (name) => `Auto „${name}“`, noGap: '–' },
  en: { car: (name) => `Car "${name}"`, noGap: '–' },
};
let guidesMade = 0;

// One click's lines with the texts they came from, newest first, so that cars can be
// compared; the lines as the window appends them, empty ones included, in the page's
// language and for the side of the road it parks on. extras (hints, the fit line, as
// { node, render }, or null) stand above the lines; car names the saved car the texts
// came from (or is null), separator the one they were read with, key what the guide is
// the answer to (null for one no later click repeats); animate plays the drawing.
// Returns the guide shown.
function showResult(core, texts, outcome, { circle, gapText, extras, car, separator: readWith, key, animate }) {
  const article = element('article', 'result');
  // Focused once shown, named by what it was computed from.
  article.tabIndex = -1;
  const inputs = element('p', 'inputs');
  inputs.id = `guide-${guidesMade += 1}`;
  article.setAttribute('aria-labelledby', inputs.id);
  const shownExtras = extras.filter((extra) => extra !== null);
  article.append(inputs, ...shownExtras.map((extra) => extra.node));
  const guide = element('div', 'guide');
  const lines = element('p', 'lines');
  const gapLabel = gap.labels[0];
  const showLines = () => {
    // The fourth field named as it was read, whatever the choice is now.
    const names = fields.map((field) => field.labels[0].textContent);
    names[3] = language.fieldName(circle ? 'circle' : 'radius');
    const words = cardWords[language.current()];
    inputs.replaceChildren(...(car ? [element('span', 'car', words.car(core.escapedForDisplay(car)))] : []),
      ...names.map((name, i) => element('span', 'input', `${name} ${texts[i]}`)),
      // The gap's label holds both languages; the one shown is the one read.
      element('span', 'input', `${gapLabel.innerText} ${gapText === '' ? words.noGap : gapText}`));
    lines.textContent = language.guideLines(outcome, kerb.side()).join('\n');
  };
  const render = () => {
    showLines();
    for (const extra of shownExtras) extra.render();
  };
  showLines();
  // The drawing reads the fourth text as the click did.
  const drawing = drawings.create(core, [...texts, readWith, circle], outcome);
  guide.append(lines, drawing.figure);
  article.append(guide);
  const stops = [language.follow(render), kerb.follow(showLines)];
  const shown = {
    article,
    key,
    pause: drawing.pause,
    dispose() {
      drawing.dispose();
      for (const stop of stops) stop();
    },
  };
  resultList.add(shown);
  if (!drawing.start({ animate })) drawing.figure.remove();
  return shown;
}

// What a guide answers: the five texts, the gap, the turning choice, the side and the
// language; a click on the same brings that guide back instead of a copy.
const keyOf = (texts, gapText, circle) => JSON.stringify([texts, gapText, circle, kerb.side(), language.current()]);

// The hints and the fit line a guide shows above its lines.
function extrasOf(core, click, outcome, { texts, gapText, turningChoice, readWith }) {
  const typed = Object.fromEntries(fields.map((field, i) => [field.id, texts[i]]));
  const fitLine = outcome.working.path === 'normal' && !outcome.error
    ? fit.line(core, gapText, readWith, outcome.working.Lmin) : null;
  const hintList = click.field ? null : hints.view(hints.find(
    { inputs: click.inputs, texts: typed, turning: turningChoice, separator: readWith }));
  return [hintList, fitLine];
}

function showFailure(message) {
  failureMessage.textContent = message;
  failureMessage.classList.toggle('long', message.length > 200);
  failure.hidden = false;
}

function closeFailure() {
  failure.hidden = true;
  failureMessage.textContent = '';
  errors.clear(byName);
  resultList.unmarkEarlier();
}

function calculate(core) {
  closeFailure();
  // A lone surrogate, which has no UTF-8, reaches the core as U+FFFD.
  const texts = fields.map((field) => field.value.toWellFormed());
  const gapText = gap.value.toWellFormed();
  const circle = turning.current() === 'circle';
  const key = keyOf(texts, gapText, circle);
  const newest = resultList.newest();
  if (newest?.key === key) {
    resultList.reveal(newest);
    return;
  }
  const click = core.clickWith(...texts, separator, circle);
  const outcome = JSON.parse(click.answer);
  const extras = extrasOf(core, click, outcome, { texts, gapText, turningChoice: turning.current(), readWith: separator });
  const car = savedCarOf(Object.fromEntries(fields.map((field, i) => [field.id, texts[i]])), turning.current());
  const shown = outcome.lines.length > 0 ? showResult(core, texts, outcome,
    { circle, gapText, extras, car, separator, key: outcome.error ? null : key, animate: true }) : null;
  const lines = shown ? shown.article.querySelector('.lines').textContent.split('\n') : [];
  const fitLine = extras[1];
  announce.textContent = [...(fitLine ? [fitLine.node.textContent] : []), ...lines.filter((line) => line !== '')].join(' ');
  if (outcome.error) {
    showFailure(outcome.error.message);
    errors.show({ outcome, field: click.field, inputs: byName, turning: turning.current(), separator });
    resultList.markEarlier(shown);
  } else if (shown) {
    resultList.reveal(shown);
    guideHistory.remember({ texts: Object.fromEntries([...fields.map((field, i) => [field.id, texts[i]]), ['gap', gapText]]),
      turning: turning.current(), separator, car });
  }
}

// The guides of earlier visits, each computed again by the core from what was typed,
// its drawing at rest on the end pose.
function restore(core) {
  for (const entry of guideHistory.entries().reverse()) {
    const texts = fields.map((field) => entry.texts[field.id]);
    const circle = entry.turning === 'circle';
    const click = core.clickWith(...texts, entry.separator, circle);
    const outcome = JSON.parse(click.answer);
    if (outcome.error || outcome.lines.length === 0) continue;
    const gapText = entry.texts.gap;
    const extras = extrasOf(core, click, outcome,
      { texts, gapText, turningChoice: entry.turning, readWith: entry.separator });
    showResult(core, texts, outcome, { circle, gapText, extras, car: entry.car, separator: entry.separator,
      key: entry.separator === separator ? keyOf(texts, gapText, circle) : null, animate: false });
  }
}

document.getElementById('failure-close').addEventListener('click', () => {
  closeFailure();
  fields[0].focus();
});
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && !failure.hidden) closeFailure();
});

// A tap while the core loads is kept, said, and answered once it is there.
const keptWords = {
  de: 'Die Anleitung folgt, sobald der Rechenkern geladen ist.',
  en: 'The guide follows once the calculator has loaded.',
};
let loaded = null;
let tapKept = false;
form.addEventListener('submit', (event) => {
  event.preventDefault();
  if (loaded) {
    calculate(loaded);
  } else if (!tapKept) {
    tapKept = true;
    button.classList.add('kept');
    announce.textContent = keptWords[language.current()];
  }
});

loader.core.then((core) => {
  loaded = core;
  restore(core);
  button.classList.remove('kept');
  if (tapKept) calculate(core);
});
