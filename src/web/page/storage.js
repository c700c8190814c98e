// What the page keeps in this browser (localStorage), each value under
// "parkanleitung.NAME". Storage may be missing, blocked or full: nothing here throws,
// and without it what the page would keep lasts as long as the page is open.
const prefix = 'parkanleitung.';

// The text stored under name: null when there is none, undefined when storage cannot
// be read.
export function readText(name) {
  try {
    return localStorage.getItem(prefix + name);
  } catch {
    return undefined;
  }
}

// Stores text under name; false when the browser would not.
export function writeText(name, text) {
  try {
    localStorage.setItem(prefix + name, text);
    return true;
  } catch {
    return false;
  }
}

// The value stored under name as JSON: null when there is none, undefined when storage
// cannot be read or holds no JSON there.
export function readJson(name) {
  const text = readText(name);
  if (typeof text !== 'string') return text;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

// Stores value under name as JSON; false when the browser would not.
export const writeJson = (name, value) => writeText(name, JSON.stringify(value));

// Calls follower each time another tab of this page changes what is stored under
// name, or clears the storage, for as long as the page is open.
export function followOtherTabs(name, follower) {
  window.addEventListener('storage', (event) => {
    if (event.key === null || event.key === prefix + name) follower();
  });
}
