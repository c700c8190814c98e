// "Passt es?": with the gap's length, one line says whether the car fits in one move
// and by how much, from the core's exact minimum space, in whole millimetres toward
// the safe side. The core reads the gap's text as it reads the five fields.
import { element } from './dom.js';
import * as language from './language.js';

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

function sentence(answer, text) {
  const words = texts[language.current()];
  if (answer.read) return words[answer.fits ? 'fits' : 'short'](answer.millimetres);
  return words[answer.kind === 'EOverflow' ? 'tooLarge' : 'notANumber'](language.quoted(text));
}

// The line for a guide whose minimum space is minimumSpace (the stored double), as
// { node, render }: its element, and what says it again in the page's language; null
// when no gap is given. A gap that is not a number is said on the line, with the
// core's message in its title: the guide itself stands.
export function line(core, text, separator, minimumSpace) {
  if (text === '') return null;
  const answer = core.fit(text.toWellFormed(), separator, minimumSpace);
  const node = element('p', `fit ${answer.read ? (answer.fits ? 'fits' : 'short') : 'unread'}`);
  if (!answer.read) node.title = answer.message;
  const render = () => { node.textContent = sentence(answer, text); };
  render();
  return { node, render };
}
