'use strict';
// The page's side of a click: hands the five texts and the locale's decimal
// separator to the core (compiled to WebAssembly) and shows what comes back.
(() => {
  const fields = ['L', 'B', 'la', 'R', 'd'].map((id) => document.getElementById(id));
  const form = document.getElementById('car');
  const button = document.getElementById('go');
  const failure = document.getElementById('failure');
  const failureMessage = document.getElementById('failure-message');
  const results = document.getElementById('results');
  const announce = document.getElementById('announce');

  // As the window takes the system's separator, the page takes the browser's, in
  // either language.
  const separator = new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal').value;
  const language = Parkanleitung.language;
  const showSeparator = () => {
    document.getElementById('separator').textContent = language.current() === 'en'
      ? `Decimal separator: “${separator}”` : `Dezimaltrennzeichen: „${separator}“`;
  };
  showSeparator();
  document.addEventListener('parkanleitung:language', showSeparator);

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // One click's lines with the texts they came from, newest first, so that cars
  // can be compared; the lines as the window appends them, empty ones included, in
  // the page's language and for the side of the road it parks on.
  function showResult(core, texts, outcome) {
    const article = element('article', 'result');
    const inputs = element('p', 'inputs');
    article.append(inputs);
    const guide = element('div', 'guide');
    const lines = element('p', 'lines');
    const showLines = () => {
      inputs.replaceChildren(...fields.map((field, i) => element('span', 'input', `${field.labels[0].textContent} ${texts[i]}`)));
      lines.textContent = language.guideLines(outcome, Parkanleitung.drawing.side()).join('\n');
    };
    showLines();
    guide.append(lines);
    article.append(guide);
    results.querySelectorAll('.result').forEach((older) => older.pause?.());
    results.prepend(article);
    const drawing = Parkanleitung.drawing.create(core, [...texts, separator], outcome);
    guide.append(drawing.figure);
    if (!drawing.start()) drawing.figure.remove();
    document.addEventListener('parkanleitung:language', showLines);
    document.addEventListener('parkanleitung:kerb', showLines);
    article.pause = drawing.pause;
    article.dispose = () => {
      drawing.dispose();
      document.removeEventListener('parkanleitung:language', showLines);
      document.removeEventListener('parkanleitung:kerb', showLines);
    };
    return lines.textContent;
  }

  function showFailure(message) {
    failureMessage.textContent = message;
    failureMessage.classList.toggle('long', message.length > 200);
    failure.hidden = false;
  }

  function closeFailure() {
    failure.hidden = true;
    failureMessage.textContent = '';
  }

  function calculate(core) {
    closeFailure();
    // A lone surrogate, which has no UTF-8, reaches the core as U+FFFD.
    const texts = fields.map((field) => field.value.toWellFormed());
    const outcome = JSON.parse(core.click(...texts, separator));
    const shown = outcome.lines.length > 0 ? showResult(core, texts, outcome).split('\n') : [];
    announce.textContent = shown.filter((line) => line !== '').join(' ');
    if (outcome.error) showFailure(outcome.error.message);
  }

  document.getElementById('failure-close').addEventListener('click', () => {
    closeFailure();
    fields[0].focus();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !failure.hidden) closeFailure();
  });

  createParkanleitung().then((core) => {
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      calculate(core);
    });
    button.disabled = false;
  });

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js');
  }
})();
