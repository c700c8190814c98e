// The page's one entry, and its side of a click: hands the five texts and the
// locale's decimal separator to the core (compiled to WebAssembly) and shows what
// comes back. Each module imported sets up its own part of the page.
import { savedCarOf } from './cars.js';
import './presets.js';
import './update.js';
import { element } from './dom.js';
import * as drawings from './drawing.js';
import * as errors from './errors.js';
import * as fit from './fit.js';
import * as guideHistory from './guide_history.js';
import * as hints from './hints.js';
import * as kerb from './kerb.js';
import * as language from './language.js';
import * as loader from './loader.js';
import * as resultList from './results.js';
import * as sentences from './sentences.js';
import * as stepMode from './step_mode.js';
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

// A guide's caption of the saved car it came from, and what stands for a gap not given.
const carCaption = {
  de: (name) => `Auto „${name}“`,
  en: (name) => `Car "${name}"`,
};
const noGap = '–';
let guidesMade = 0;

// One click's lines with the texts they came from, newest first, so that cars can be
// compared; the lines as the window appends them, empty ones included, in the page's
// language and for the side of the road it parks on, from said, the click's sentences,
// and asked anew at each switch. The hints and the fit line (as { node, render }) stand
// above the lines, the notes (the same) below them, above the drawing. car names the
// saved car the texts came from (or is null), key what the guide answers (null for one
// no later click repeats), animate whether its drawing plays. Returns the guide shown,
// whose regap(text) answers for another gap.
function showResult(click, said, { hintList, fitLine, notes }, { car, key, animate }) {
  const { core, texts, circle } = click;
  const extras = [hintList, fitLine];
  const article = element('article', 'result');
  // Focused once shown, and named by what it was computed from.
  article.tabIndex = -1;
  const inputs = element('p', 'inputs');
  inputs.id = `guide-${guidesMade += 1}`;
  article.setAttribute('aria-labelledby', inputs.id);
  article.append(inputs, ...extras.map((extra) => extra.node));
  const guide = element('div', 'guide');
  const lines = element('p', 'lines');
  const gapLabel = gap.labels[0];
  const typedInput = (name, text) => element('span', 'input', `${name} ${sentences.shown(core, text)}`);
  const show = (again) => {
    // The fourth field named as it was read, whatever the choice is now.
    const names = fields.map((field) => field.labels[0].textContent);
    names[3] = turning.labelFor(circle ? 'circle' : 'radius');
    inputs.replaceChildren(...names.map((name, i) => typedInput(name, texts[i])));
    const caption = carCaption[language.current()];
    if (car !== null) inputs.prepend(element('span', 'car', caption(sentences.shown(core, car))));
    // The gap's label holds both languages; the one shown is the one read.
    inputs.append(click.gapText === '' ? element('span', 'input', `${gapLabel.innerText} ${noGap}`)
      : typedInput(gapLabel.innerText, click.gapText));
    lines.textContent = again.lines.join('\n');
    for (const extra of [...extras, notes]) extra.render(again);
  };
  show(said);
  const drawing = drawings.create(click);
  guide.append(lines, notes.node, drawing.figure);
  const steps = stepMode.opener(click, said);
  if (steps) lines.after(steps);
  article.append(guide);
  const askAgain = () => show(sentences.about(click));
  const stops = [language.follow(askAgain), kerb.follow(askAgain)];
  const shown = {
    article,
    key,
    fitLine,
    // The history's entry of it, once kept there.
    stored: null,
    pause: drawing.pause,
    regap(gapText) {
      click.gapText = gapText;
      if (shown.key !== null) shown.key = keyOf(click);
      askAgain();
    },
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
const keyOf = ({ texts, gapText, circle }) => JSON.stringify([texts, gapText, circle, kerb.side(), language.current()]);

// A click's answer, its sentences and what stands above its lines (the hints and the
// fit line) and below them (the warnings).
function answerOf(click) {
  const { core, texts, separator, circle } = click;
  const outcome = JSON.parse(core.clickWith(...texts, separator, circle));
  const said = sentences.about(click);
  const parts = { hintList: hints.view(core), fitLine: fit.view(core), notes: fit.warningsView(core) };
  return { outcome, said, parts };
}

// The guide of the newest click, whose fit line a changed gap answers for at once;
// null while that click left none.
let newestGuide = null;

// Makes guide (or null) the newest, its fit line beneath the gap field.
function showNewest(guide) {
  newestGuide = guide;
  fit.showBeside(guide?.fitLine ?? null);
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
  const wellFormed = (field) => field.value.toWellFormed();
  const click = { core, texts: fields.map(wellFormed), separator, circle: turning.current() === 'circle',
    gapText: wellFormed(gap) };
  const key = keyOf(click);
  const newest = resultList.newest();
  if (newest?.key === key) {
    showNewest(newest);
    resultList.reveal(newest);
    return;
  }
  const { outcome, said, parts } = answerOf(click);
  const typed = Object.fromEntries(fields.map((field, i) => [field.id, click.texts[i]]));
  const car = savedCarOf(typed, turning.current());
  const shown = said.lines.length > 0
    ? showResult(click, said, parts, { car, key: outcome.error ? null : key, animate: true }) : null;
  showNewest(shown);
  const { fitLine } = parts;
  announce.textContent = [...(fitLine.node.hidden ? [] : [fitLine.node.textContent]),
    ...said.lines.filter((line) => line !== '')].join(' ');
  if (outcome.error) {
    showFailure(sentences.shown(core, outcome.error.message));
    errors.show({ core, marked: said.marked, inputs: byName, about: () => sentences.about(click),
      withHints: shown === null });
    resultList.markEarlier(shown);
  } else if (shown) {
    resultList.reveal(shown);
    shown.stored = { texts: { ...typed, gap: click.gapText }, turning: turning.current(), separator, car };
    guideHistory.remember(shown.stored);
  }
}

// The guides of earlier visits, each computed anew by the core from what was typed
// and read with the separator it was read with then, its drawing at rest on the end
// pose.
function restore(core) {
  for (const entry of guideHistory.entries().reverse()) {
    const click = { core, texts: fields.map((field) => entry.texts[field.id]), separator: entry.separator,
      circle: entry.turning === 'circle', gapText: entry.texts.gap };
    const { outcome, said, parts } = answerOf(click);
    if (outcome.error || said.lines.length === 0) continue;
    const shown = showResult(click, said, parts,
      { car: entry.car, key: entry.separator === separator ? keyOf(click) : null, animate: false });
    shown.stored = entry;
    showNewest(shown);
  }
}

document.getElementById('failure-close').addEventListener('click', () => {
  closeFailure();
  fields[0].focus();
});
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && !failure.hidden) closeFailure();
});

// A tap while the core loads is kept, said, and answered once the core is there.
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
  gap.addEventListener('input', () => {
    if (!newestGuide) return;
    const gapText = gap.value.toWellFormed();
    newestGuide.regap(gapText);
    // Kept as it now answers, so that a reload brings back what the driver saw.
    if (newestGuide.stored) newestGuide.stored = guideHistory.regap(newestGuide.stored, gapText);
    announce.textContent = document.getElementById('gap-answer').textContent;
  });
  loaded = core;
  restore(core);
  button.classList.remove('kept');
  if (tapKept) calculate(core);
});
