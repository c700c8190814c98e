'use strict';
// The list of guides, newest first. Only the newest are kept, so that a click costs
// the same after a thousand as the first did; each one removed releases what it holds.
(() => {
  const Parkanleitung = (globalThis.Parkanleitung ??= {});
  const kept = 20;
  const list = document.getElementById('results');
  const earlierNote = document.getElementById('earlier-note');

  function add(article) {
    list.prepend(article);
    while (list.children.length > kept) {
      const oldest = list.lastElementChild;
      oldest.dispose?.();
      oldest.remove();
    }
  }

  // While an error shows, the guides already there are marked as belonging to
  // earlier inputs, so that none is taken for the answer to the failed click.
  function markEarlier(newest) {
    let marked = false;
    for (const article of list.children) {
      if (article === newest) continue;
      article.classList.add('earlier');
      marked = true;
    }
    earlierNote.hidden = !marked;
  }

  function unmarkEarlier() {
    for (const article of list.querySelectorAll('.earlier')) article.classList.remove('earlier');
    earlierNote.hidden = true;
  }

  Parkanleitung.results = { add, markEarlier, unmarkEarlier };
})();
