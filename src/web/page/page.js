// The page's one entry, and its side of a click: hands the five texts and the
// locale's decimal separator to the core (compiled to WebAssembly) and shows what
// comes back. Each module imported sets up its own part of the page.
import './cars.js';
import './presets.js';
import './update.js';
import { element } from './dom.js';
import * as drawings from './drawing.js';
import * as errors from './errors.js';
import * as fit from './fit.js';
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

// One click's lines with the texts they came from, newest first, so that cars can be
// compared; the lines as the window appends them, empty ones included, in the page's
// language and for the side of the road it parks on, from said, the click's sentences,
// and asked anew at each switch. extras (hints, the fit line, as { node, render }, or
// null) stand above the lines. Returns the guide shown.
function showResult(click, said, extras) {
  const { core, texts, circle, gapText } = click;
  const article = element('article', 'result');
  const inputs = element('p', 'inputs');
  const shownExtras = extras.filter((extra) => extra !== null);
  article.append(inputs, ...shownExtras.map((extra) => extra.node));
  const guide = element('div', 'guide');
  const lines = element('p', 'lines');
  const gapLabel = gap.labels[0];
  const typedInput = (name, text) => element('span', 'input', `${name} ${sentences.shown(core, text)}`);
  const show = (again) => {
    // The fourth field named as it was read, whatever the choice is now.
    const names = fields.map((field) => field.labels[0].textContent);
    names[3] = turning.labelFor(circle ? 'circle' : 'radius');
    inputs.replaceChildren(...names.map((name, i) => typedInput(name, texts[i])));
    // The gap's label holds both languages; the one shown is the one read.
    if (gapText !== '') inputs.append(typedInput(gapLabel.innerText, gapText));
    lines.textContent = again.lines.join('\n');
    for (const extra of shownExtras) extra.render(again);
  };
  show(said);
  const drawing = drawings.create(click);
  guide.append(lines, drawing.figure);
  const steps = stepMode.opener(click, said);
  if (steps) lines.after(steps);
  article.append(guide);
  const askAgain = () => show(sentences.about(click));
  const stops = [language.follow(askAgain), kerb.follow(askAgain)];
  const shown = {
    article,
    pause: drawing.pause,
    dispose() {
      drawing.dispose();
      for (const stop of stops) stop();
    },
  };
  resultList.add(shown);
  if (!drawing.start()) drawing.figure.remove();
  return shown;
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
  const run = core.clickWith(...click.texts, separator, click.circle);
  const outcome = JSON.parse(run.answer);
  const said = sentences.about(click);
  const typed = Object.fromEntries(fields.map((field, i) => [field.id, click.texts[i]]));
  const fitLine = fit.line(core, said);
  const hintList = said.field ? null : hints.view(core, hints.find(
    { inputs: run.inputs, texts: typed, circle: click.circle, separator }), click.circle);
  const shown = said.lines.length > 0 ? showResult(click, said, [hintList, fitLine]) : null;
  announce.textContent = [...(fitLine ? [fitLine.node.textContent] : []), ...said.lines.filter((line) => line !== '')]
    .join(' ');
  if (outcome.error) {
    showFailure(sentences.shown(core, outcome.error.message));
    errors.show({ field: said.field, inputs: byName,
      explanation: () => sentences.shown(core, sentences.about(click).failure) });
    resultList.markEarlier(shown);
  }
}

document.getElementById('failure-close').addEventListener('click', () => {
  closeFailure();
  fields[0].focus();
});
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && !failure.hidden) closeFailure();
});

loader.core.then((core) => {
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    calculate(core);
  });
  button.disabled = false;
});
