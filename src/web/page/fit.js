'use strict';
// "Passt es?": with the gap's length, one line says whether the car fits in one move
// and by how much, from the core's exact minimum space, in whole millimetres toward
// the safe side. The core reads the gap's text as it reads the five fields.
(() => {
  const Parkanleitung = (globalThis.Parkanleitung ??= {});
  const texts = {
    de: {
      fits: (mm) => `Passt: ${mm} mm Luft`,
      short: (mm) => (mm === '1' ? 'Zu kurz: es fehlt 1 mm' : `Zu kurz: es fehlen ${mm} mm`),
      notANumber: (text) => `Parklücke: „${text}“ ist keine Zahl.`,
      tooLarge: (text) => `Parklücke: „${text}“ ist zu groß.`,
    },
    en: {
      fits: (mm) => `Fits: ${mm} mm to spare`,
      short: (mm) => `Too short: ${mm} mm missing`,
      notANumber: (text) => `Gap: "${text}" is not a number.`,
      tooLarge: (text) => `Gap: "${text}" is too large.`,
    },
  };

  function words(answer, text) {
    const language = texts[Parkanleitung.language.current()];
    if (answer.read) return language[answer.fits ? 'fits' : 'short'](answer.millimetres);
    return language[answer.kind === 'EOverflow' ? 'tooLarge' : 'notANumber'](Parkanleitung.language.quoted(text));
  }

  // The line for a guide whose minimum space is minimumSpace (the stored double), or
  // null when no gap is given. A gap that is not a number is said on the line, with the
  // core's message in its title: the guide itself stands.
  function line(core, text, separator, minimumSpace) {
    if (text === '') return null;
    const answer = core.fit(text.toWellFormed(), separator, minimumSpace);
    const node = document.createElement('p');
    node.className = `fit ${answer.read ? (answer.fits ? 'fits' : 'short') : 'unread'}`;
    if (!answer.read) node.title = answer.message;
    node.renderText = () => { node.textContent = words(answer, text); };
    node.renderText();
    return node;
  }

  document.addEventListener('parkanleitung:language', () => {
    for (const node of document.querySelectorAll('.fit')) node.renderText?.();
  });
  Parkanleitung.fit = { line };
})();
