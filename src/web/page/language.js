// The page's language: German for browsers that prefer German, English otherwise, or
// what the switch last chose. Every module keeps its own texts and renders them again
// for each module that follows the language; the guide's English lines are written
// here from the answer's exact figures, its German lines are the core's own.
import { observed } from './observed.js';
import { readText, writeText } from './storage.js';

const languages = ['de', 'en'];

function stored() {
  const value = readText('language');
  return languages.includes(value) ? value : null;
}

function preferred() {
  const first = (navigator.languages?.[0] ?? navigator.language ?? '').toLowerCase();
  return first.startsWith('de') ? 'de' : 'en';
}

// Static texts of the markup: English in data-en, the German as written.
function translateMarkup(lang) {
  for (const node of document.querySelectorAll('[data-en]')) {
    if (node.dataset.de === undefined) node.dataset.de = node.textContent;
    node.textContent = lang === 'en' ? node.dataset.en : node.dataset.de;
  }
  const manifest = document.querySelector('link[rel=manifest]');
  manifest.href = lang === 'en' ? 'manifest-en.webmanifest' : 'manifest.webmanifest';
  const toggle = document.getElementById('language-switch');
  toggle.textContent = lang === 'en' ? 'Deutsch' : 'English';
  toggle.lang = lang === 'en' ? 'de' : 'en';
  toggle.setAttribute('aria-label', lang === 'en' ? 'Auf Deutsch' : 'In English');
}

const language = observed(stored() ?? preferred());

// The page's language, "de" or "en".
export const current = language.get;

// Calls follower with the language each time it is set; returns what stops it.
export const follow = language.follow;

// Shows the page in lang and, with remember, keeps the choice for the next visit.
export function set(lang, { remember = true } = {}) {
  document.documentElement.lang = lang;
  translateMarkup(lang);
  if (remember) writeText('language', lang);
  language.set(lang);
}

// A field's name in the page's messages, the fourth field's for the turning choice
// ("radius" or "circle").
const fieldNames = {
  de: { L: 'Länge', B: 'Breite', la: 'Achsenabstand', radius: 'Radius', circle: 'Wendekreis', d: 'Sicherheitsabstand' },
  en: { L: 'Length', B: 'Width', la: 'Wheelbase', radius: 'Turning radius', circle: 'Turning circle', d: 'Safety distance' },
};
export const fieldName = (field, lang = current()) => fieldNames[lang][field];

// A typed text as a message quotes it: its first 60 characters; the core's message
// beside it has it all.
export const quoted = (text) => (text.length > 60 ? `${text.slice(0, 60)}…` : text);

// The core's lines in English, from the figures of its answer: the same sequence for
// the run's path, cut where the run's lines end.
function englishLines(outcome, kerb) {
  const error = 'Error! No car can have these dimensions.';
  const turning = `Turn the steering wheel as far as it goes and reverse until your car has turned by ${outcome.turningDegrees} degrees.`;
  const counter = 'Turn the steering wheel as far as it goes the other way and keep going until your car is parallel to the road again.';
  const side = kerb === 'left' ? 'left' : 'right';
  const where = outcome.startSide === 'vor' ? 'ahead of' : 'behind';
  const path = outcome.working?.path;
  let lines;
  if (path === 'impossibleCar') lines = [error];
  else if (path === 'halfWidthBeyondRadius') lines = [error, '', turning, '', counter];
  else {
    lines = [`The space must be at least ${outcome.minimumSpace} mm long.`, '',
      `Drive straight on until your rear is ${outcome.startOffset} mm ${where} the rear of the car on your ${side}.`,
      '', turning, '', counter];
  }
  return lines.slice(0, outcome.lines.length);
}

// The guide's lines as the page shows them: the core's own in German, where parking
// on the left only swaps the side the car one stops beside is on.
export function guideLines(outcome, kerb) {
  if (current() === 'en') return englishLines(outcome, kerb);
  if (kerb !== 'left') return outcome.lines;
  return outcome.lines.map((line) => line.replace('rechts von Ihnen', 'links von Ihnen'));
}

document.getElementById('language-switch').addEventListener('click', () => set(current() === 'en' ? 'de' : 'en'));
set(current(), { remember: false });
