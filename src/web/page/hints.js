// Hints that do not block: values no car has, which usually mean a slip (metres or
// centimetres, swapped fields, a turning circle typed as the radius). The guide is
// still computed exactly and shown, with the hints above it.
import { element } from './dom.js';
import * as language from './language.js';

// Millimetres that cars from the smallest city car to a long van have.
const usual = { L: [2000, 12000], B: [1000, 3000], la: [1500, 7000], R: [3000, 8000] };
const largestRadius = 8000;
// English names in running text are lower case.
const list = (lang, fields) => {
  const words = fields.map((field) => language.fieldName(field, lang))
    .map((name) => (lang === 'en' ? name.toLowerCase() : name));
  const and = lang === 'de' ? ' und ' : ' and ';
  return words.length > 1 ? `${words.slice(0, -1).join(', ')}${and}${words.at(-1)}` : words[0];
};
const capital = (text) => text[0].toUpperCase() + text.slice(1);
const texts = {
  de: {
    metres: (f) => `${list('de', f)} ${f.length > 1 ? 'sehen' : 'sieht'} nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm).`,
    centimetres: (f) => `${list('de', f)} ${f.length > 1 ? 'sehen' : 'sieht'} nach Zentimetern aus: Die Seite rechnet in Millimetern (450 cm = 4500 mm).`,
    wheelbase: () => 'Der Achsenabstand ist nicht kürzer als das Auto: Sind Felder vertauscht?',
    width: () => 'Die Breite ist nicht kleiner als die Länge: Sind Felder vertauscht?',
    negative: (f) => `Negativ: ${list('de', f)}. Die Maße eines Autos sind positiv.`,
    circleAsRadius: () => 'Ein Radius über 8 m ist ungewöhnlich: Ist das der Wendekreis? Dann bitte „Wendekreis“ wählen.',
    grouping: (f, text, separator) => `„${text.trim()}“ (${list('de', f)}) liest die Seite als Dezimalzahl: „${separator}“ trennt hier die Nachkommastellen. Tausender bitte ohne Trennzeichen eingeben.`,
  },
  en: {
    metres: (f) => `${capital(list('en', f))} ${f.length > 1 ? 'look' : 'looks'} like metres: the page computes in millimetres (4.5 m = 4500 mm).`,
    centimetres: (f) => `${capital(list('en', f))} ${f.length > 1 ? 'look' : 'looks'} like centimetres: the page computes in millimetres (450 cm = 4500 mm).`,
    wheelbase: () => 'The wheelbase is not shorter than the car: are two fields swapped?',
    width: () => 'The width is not less than the length: are two fields swapped?',
    negative: (f) => `Negative: ${list('en', f)}. A car's dimensions are positive.`,
    circleAsRadius: () => 'A turning radius above 8 m is unusual: is it the turning circle? Then please choose "Turning circle".',
    grouping: (f, text, separator) => `The page reads "${text.trim()}" (${list('en', f)}) as a decimal: "${separator}" separates the decimals here. Please type thousands without a separator.`,
  },
};

// The hints for the values the core computed with (the radius halved from a
// turning circle), as [kind, fields, ...details].
export function find({ inputs, texts: typed, turning, separator }) {
  const hints = [];
  const rName = (field) => (field === 'R' ? turning : field);
  const metres = [];
  const centimetres = [];
  for (const [field, [low, high]] of Object.entries(usual)) {
    const value = inputs[field];
    if (!(value > 0 && value < low)) continue;
    if (value * 1000 >= low && value * 1000 <= high) metres.push(rName(field));
    else if (value * 10 >= low && value * 10 <= high) centimetres.push(rName(field));
  }
  if (inputs.d > 0 && inputs.d < 5) metres.push('d');
  if (metres.length > 0) hints.push(['metres', metres]);
  if (centimetres.length > 0) hints.push(['centimetres', centimetres]);
  // A slip of units explains any proportions: swapped fields are suspected only without one.
  const unitsSlipped = hints.length > 0;
  if (!unitsSlipped && inputs.L > 0 && inputs.la >= inputs.L) hints.push(['wheelbase', []]);
  if (!unitsSlipped && inputs.L > 0 && inputs.B >= inputs.L) hints.push(['width', []]);
  const negative = ['L', 'B', 'la', 'R', 'd'].filter((field) => inputs[field] < 0).map(rName);
  if (negative.length > 0) hints.push(['negative', negative]);
  if (turning === 'radius' && inputs.R > largestRadius) hints.push(['circleAsRadius', []]);
  const grouping = new RegExp(`^ *[+-]?\\d{1,3}\\${separator}\\d{3} *$`);
  for (const field of ['L', 'B', 'la', 'R', 'd']) {
    if (grouping.test(typed[field])) hints.push(['grouping', [rName(field)], typed[field], separator]);
  }
  return hints;
}

// The hints as a list to stand above a guide, as { node, render }: its element, and
// what says them again in the page's language; null when there are none.
export function view(hints) {
  if (hints.length === 0) return null;
  const node = element('ul', 'hints');
  const render = () => {
    const words = texts[language.current()];
    node.replaceChildren(...hints.map(([kind, ...details]) => element('li', undefined, words[kind](...details))));
  };
  render();
  return { node, render };
}
