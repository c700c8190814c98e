// The guides of earlier visits: the newest 20 clicks that gave a guide, newest first,
// kept in this browser as what was typed, never as lines, so that each comes back
// computed by the core. Tabs of the page add to one list; stored data that is not
// what this page writes is passed over.
import { readJson, writeJson } from './storage.js';

// How many guides are kept, here and in the list shown.
export const kept = 20;
const ids = ['L', 'B', 'la', 'R', 'd', 'gap'];
const longestText = 32767;
const isText = (value, longest = longestText) => typeof value === 'string' && value.length <= longest;

// An entry as stored, or null when it is not one this page writes.
function valid(entry) {
  if (typeof entry !== 'object' || entry === null) return null;
  if (!ids.every((id) => isText(entry.texts?.[id]))) return null;
  if (!['radius', 'circle'].includes(entry.turning) || !isText(entry.separator, 1)) return null;
  if (entry.car !== null && !isText(entry.car, 200)) return null;
  return {
    texts: Object.fromEntries(ids.map((id) => [id, entry.texts[id]])),
    turning: entry.turning, separator: entry.separator, car: entry.car,
  };
}

// The guides kept, newest first, each { texts: { L, B, la, R, d, gap }, turning,
// separator, car }: car the name of the saved car it came from, or null.
export function entries() {
  const stored = readJson('history');
  if (!Array.isArray(stored?.guides)) return [];
  return stored.guides.map(valid).filter((entry) => entry !== null).slice(0, kept);
}

// Keeps entry as the newest, before those any tab has stored, the oldest beyond 20
// let go; false when the browser would not store it.
export const remember = (entry) => writeJson('history', { guides: [entry, ...entries()].slice(0, kept) });

// Gives the newest kept entry equal to entry the gap gapText, as its guide now answers
// for that gap; returns the entry as kept now, or null when no tab keeps it any more.
export function regap(entry, gapText) {
  const guides = entries();
  const at = guides.findIndex((stored) => JSON.stringify(stored) === JSON.stringify(valid(entry)));
  if (at < 0) return null;
  guides[at] = { ...guides[at], texts: { ...guides[at].texts, gap: gapText } };
  writeJson('history', { guides });
  return guides[at];
}

// Lets every kept guide go; false when the browser would not.
export const forget = () => writeJson('history', { guides: [] });
