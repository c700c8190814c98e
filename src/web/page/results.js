// The list of guides, newest first. Only the newest are kept, so that a click costs
// the same after a thousand as the first did; each one removed releases what it holds.
const kept = 20;
const list = document.getElementById('results');
const earlierNote = document.getElementById('earlier-note');

// The guides shown, newest first, each { article, pause, dispose }: its element, what
// pauses its drawing and what releases all it holds.
const shown = [];

// Shows guide above the others, whose drawings it pauses.
export function add(guide) {
  for (const older of shown) older.pause();
  shown.unshift(guide);
  list.prepend(guide.article);
  while (shown.length > kept) {
    const oldest = shown.pop();
    oldest.dispose();
    oldest.article.remove();
  }
}

// While an error shows, the guides already there are marked as belonging to earlier
// inputs, so that none is taken for the answer to the failed click, the guide newest
// (one the failed click left, or null) apart.
export function markEarlier(newest) {
  let marked = false;
  for (const guide of shown) {
    if (guide === newest) continue;
    guide.article.classList.add('earlier');
    marked = true;
  }
  earlierNote.hidden = !marked;
}

export function unmarkEarlier() {
  for (const guide of shown) guide.article.classList.remove('earlier');
  earlierNote.hidden = true;
}
