// The service worker keeps the page working offline, one whole version at a time. A
// new version waits until the driver reloads by the button, so that no page runs
// with files of two versions.
import { core } from './loader.js';

const notice = document.getElementById('update');
let waiting = null;
let reloading = false;

function offer(worker) {
  waiting = worker;
  notice.hidden = false;
}

function offerUpdates() {
  document.getElementById('update-reload').addEventListener('click', () => {
    reloading = true;
    waiting.postMessage('activate');
  });

  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (reloading) location.reload();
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
