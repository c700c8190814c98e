// The page's language: German for browsers that prefer German, English otherwise, or
// what the switch last chose. Every module that follows it shows its texts again: the
// labels of its own controls from its own table, every sentence about the manoeuvre
// asked anew from the core (sentences.js).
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
function set(lang, { remember = true } = {}) {
  document.documentElement.lang = lang;
  translateMarkup(lang);
  if (remember) writeText('language', lang);
  language.set(lang);
}

document.getElementById('language-switch').addEventListener('click', () => set(current() === 'en' ? 'de' : 'en'));
set(current(), { remember: false });
