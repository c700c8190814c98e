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

  // As the window takes the system's separator, the page takes the browser's.
  const separator = new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal').value;
  document.getElementById('separator').textContent = `Dezimaltrennzeichen: „${separator}“`;

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // The drawing as an image of its own, so that the ids and styles of several drawings
  // cannot meet; it lives as long as the page. It links to itself, to be zoomed on a phone.
  function drawing(svg, figures) {
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    const image = element('img');
    image.src = url;
    image.alt = `Zeichnung des Einparkens: Parklücke mindestens ${figures.minimumSpace} mm; `
      + `Start mit dem Heck ${figures.startOffset} mm ${figures.startSide} dem Heck des Fahrzeugs rechts; `
      + `nach ${figures.turningDegrees} Grad gegenlenken.`;
    const link = element('a');
    link.href = url;
    link.target = '_blank';
    link.append(image);
    const figure = element('figure', 'drawing');
    figure.append(link);
    return figure;
  }

  // One click's lines with the texts they came from, newest first, so that cars
  // can be compared; the lines as the window appends them, empty ones included.
  function showResult(texts, outcome) {
    const article = element('article', 'result');
    const inputs = element('p', 'inputs');
    fields.forEach((field, i) => {
      inputs.append(element('span', 'input', `${field.labels[0].textContent} ${texts[i]}`));
    });
    article.append(inputs);
    const guide = element('div', 'guide');
    guide.append(element('p', 'lines', outcome.lines.join('\n')));
    if (outcome.svg) guide.append(drawing(outcome.svg, outcome));
    article.append(guide);
    results.prepend(article);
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
    const { answer, svg } = core.click(...texts, separator);
    const outcome = JSON.parse(answer);
    if (outcome.lines.length > 0) showResult(texts, { ...outcome, svg });
    announce.textContent = outcome.lines.filter((line) => line !== '').join(' ');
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
