// Which side of the road one parks on, right or, with the switch "Parken links", left,
// remembered like the language; before the switch is first used, the side the
// browser's language drives on. The guide's lines and the drawings follow it.
import { drivesOnLeft } from './driving_side.js';
import * as language from './language.js';
import { observed } from './observed.js';
import { readText, writeText } from './storage.js';

const texts = {
  de: { kerb: 'Parken links' },
  en: { kerb: 'Park on the left' },
};

const remembered = readText('kerb');
const kerb = observed(['left', 'right'].includes(remembered) ? remembered
  : drivesOnLeft(navigator.languages?.[0] ?? navigator.language) ? 'left' : 'right');

// The side, "right" or "left".
export const side = kerb.get;

// Calls follower with the side each time the switch changes it; returns what stops it.
export const follow = kerb.follow;

const toggle = document.getElementById('kerb-left');
const caption = document.getElementById('kerb-left-label');
toggle.checked = side() === 'left';
toggle.addEventListener('change', () => {
  const chosen = toggle.checked ? 'left' : 'right';
  writeText('kerb', chosen);
  kerb.set(chosen);
});

const relabel = () => { caption.textContent = texts[language.current()].kerb; };
language.follow(relabel);
relabel();
