// The service worker keeps the page working offline, one whole version at a time. A
// new version waits until the driver reloads by the button, so that no page runs
// with files of two versions. Every tab learns when one of them has taken the new
// version, under which its own old code must not go on: a tab out of sight reloads at
// once, one in sight says so and reloads by the same button.
import { core } from './loader.js';

const notice = document.getElementById('update');
let waiting = null;
let reloading = false;
let takenElsewhere = false;

function offer(worker) {
  waiting = worker;
  notice.hidden = false;
}

function reloadWhenHidden() {
  if (document.visibilityState === 'hidden') location.reload();
}

function followTheSwitch() {
  takenElsewhere = true;
  notice.classList.add('taken');
  notice.hidden = false;
  reloadWhenHidden();
  document.addEventListener('visibilitychange', reloadWhenHidden);
}

function offerUpdates() {
  // Whether this page runs under a worker's version, which a switch replaces.
  let controlled = navigator.serviceWorker.controller !== null;
  document.getElementById('update-reload').addEventListener('click', () => {
    reloading = true;
    if (takenElsewhere || !waiting) location.reload();
    else waiting.postMessage('activate');
  });

  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (reloading) location.reload();
    else if (controlled) followTheSwitch();
    controlled = true;
  });

  navigator.serviceWorker.register('service-worker.js').then((registration) => {
    // Only a version that follows one in use waits; the first one takes over at once.
    if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offer(worker);
      });
    });
  }, (error) => console.warn('Parkanleitung: no offline use', error));
}

// Once the core is ready: the worker's install takes the files this visit loaded from
// the HTTP cache instead of downloading them again beside the page.
if ('serviceWorker' in navigator) core.then(offerUpdates);
