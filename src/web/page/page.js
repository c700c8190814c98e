'use strict';
// The page's side of a click: hands the five texts and the locale's decimal
// separator to the core (compiled to WebAssembly) and shows what comes back.
(() => {
  const fields = ['L', 'B', 'la', 'R', 'd'].map((id) => document.getElementById(id));
  const byName = Object.fromEntries(fields.map((field) => [field.id, field]));
  const gap = document.getElementById('gap');
  const { errors, fit, hints, results: resultList, turning } = globalThis.Parkanleitung;
  const form = document.getElementById('car');
  const button = document.getElementById('go');
  const failure = document.getElementById('failure');
  const failureMessage = document.getElementById('failure-message');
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
  function showResult(texts, outcome, extras) {
    const article = element('article', 'result');
    const inputs = element('p', 'inputs');
    fields.forEach((field, i) => {
      inputs.append(element('span', 'input', `${field.labels[0].textContent} ${texts[i]}`));
    });
    // The gap's label holds both languages; the one shown is the one read.
    if (gap.value !== '') inputs.append(element('span', 'input', `${gap.labels[0].innerText} ${gap.value}`));
    article.append(inputs);
    article.append(...extras.filter((extra) => extra !== null));
    const guide = element('div', 'guide');
    guide.append(element('p', 'lines', outcome.lines.join('\n')));
    if (outcome.svg) {
      const figure = drawing(outcome.svg, outcome);
      guide.append(figure);
      article.dispose = () => URL.revokeObjectURL(figure.querySelector('img').src);
    }
    article.append(guide);
    resultList.add(article);
    return article;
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
    const circle = turning.current() === 'circle';
    const click = (circle ? core.clickTurningCircle : core.click)(...texts, separator);
    const outcome = JSON.parse(click.answer);
    const typed = Object.fromEntries(fields.map((field, i) => [field.id, texts[i]]));
    const fitLine = outcome.working.path === 'normal' && !outcome.error
      ? fit.line(core, gap.value, separator, outcome.working.Lmin) : null;
    const hintList = click.field ? null : hints.element(hints.find(
      { inputs: click.inputs, texts: typed, turning: turning.current(), separator }));
    const article = outcome.lines.length > 0 ? showResult(texts, { ...outcome, svg: click.svg }, [hintList, fitLine]) : null;
    announce.textContent = [...(fitLine ? [fitLine.textContent] : []), ...outcome.lines.filter((line) => line !== '')].join(' ');
    if (outcome.error) {
      showFailure(outcome.error.message);
      errors.show({ outcome, field: click.field, inputs: byName, turning: turning.current(), separator });
      resultList.markEarlier(article);
    }
  }

  document.getElementById('failure-close').addEventListener('click', () => {
    closeFailure();
    fields[0].focus();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !failure.hidden) closeFailure();
  });

  globalThis.Parkanleitung.core.then((core) => {
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      calculate(core);
    });
    button.disabled = false;
  });
})();
