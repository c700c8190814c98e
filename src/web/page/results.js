// The list of guides, newest first. Only the newest are kept, so that a click costs
// the same after a thousand as the first did; each one removed releases what it holds.
// "Verlauf löschen" lets them all go, here and in the browser's storage.
import * as guideHistory from './guide_history.js';

const list = document.getElementById('results');
const earlierNote = document.getElementById('earlier-note');
const heading = document.getElementById('results-heading');
const clearButton = document.getElementById('history-clear');

// The guides shown, newest first, each { article, pause, dispose, key }: its element,
// what pauses its drawing, what releases all it holds, and what it was computed from.
const shown = [];

const showClear = () => { clearButton.hidden = shown.length === 0; };

// Shows guide above the others, whose drawings it pauses.
export function add(guide) {
  for (const older of shown) older.pause();
  shown.unshift(guide);
  list.prepend(guide.article);
  while (shown.length > guideHistory.kept) {
    const oldest = shown.pop();
    oldest.dispose();
    oldest.article.remove();
  }
  showClear();
}

// The guide on top, or undefined.
export const newest = () => shown[0];

// Brings guide into view and gives it the focus, which a screen reader says. At once:
// a page still scrolling would move what the next tap aims at.
export function reveal(guide) {
  guide.article.focus({ preventScroll: true });
  guide.article.scrollIntoView({ block: 'start' });
}

// While an error shows, the guides already there are marked as belonging to earlier
// inputs, so that none is taken for the answer to the failed click, the guide newest
// (one the failed click left, or null) apart.
export function markEarlier(newestGuide) {
  let marked = false;
  for (const guide of shown) {
    if (guide === newestGuide) continue;
    guide.article.classList.add('earlier');
    marked = true;
  }
  earlierNote.hidden = !marked;
}

// Takes the marks of markEarlier away, once no error shows.
export function unmarkEarlier() {
  for (const guide of shown) guide.article.classList.remove('earlier');
  earlierNote.hidden = true;
}

clearButton.addEventListener('click', () => {
  guideHistory.forget();
  for (const guide of shown.splice(0)) {
    guide.dispose();
    guide.article.remove();
  }
  unmarkEarlier();
  showClear();
  heading.focus();
});
showClear();
