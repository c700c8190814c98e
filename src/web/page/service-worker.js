'use strict';
// Keeps the page usable offline: everything it needs is cached at installation, and
// answered from the cache first; while online, each answer refreshes its copy.
const CACHE = 'parkanleitung';
const FILES = [
  './',
  'index.html',
  'page.css',
  'language.js',
  'drawing.js',
  'page.js',
  'parkanleitung.js',
  'parkanleitung.wasm',
  'manifest.webmanifest',
  'manifest-en.webmanifest',
  'icons/parkanleitung.svg',
  'icons/192x192-parkanleitung.png',
  'icons/512x512-parkanleitung.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const cached = await cache.match(event.request, { ignoreSearch: true });
    const fresh = fetch(event.request).then((response) => {
      if (response.ok) cache.put(event.request, response.clone());
      return response;
    });
    if (cached) {
      fresh.catch(() => {});
      return cached;
    }
    return fresh;
  }));
});
