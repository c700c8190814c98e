'use strict';
// Keeps the page working offline, one whole version at a time. The build names the
// version by a hash of every file below and gives each file's own hash: a version is
// cached only when every file fetched is that version's, and used only once complete;
// the caches of earlier versions go when it takes over.
const VERSION = '@VERSION@';
const FILES = '@FILES@'.split(',').map((entry) => entry.split(' '));
const CACHE = `parkanleitung-${VERSION}`;

const hex = (bytes) => [...new Uint8Array(bytes)].map((byte) => byte.toString(16).padStart(2, '0')).join('');

// Past the HTTP cache, so that no file of an older version slips into this one.
async function fetchOfThisVersion([file, hash]) {
  const response = await fetch(new Request(file, { cache: 'reload' }));
  if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
  if (hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) !== hash) {
    throw new Error(`${file} is not the one of version ${VERSION}`);
  }
  return [file, response];
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fetchOfThisVersion));
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(responses.map(([file, response]) => cache.put(file, response)));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
  })());
});

// A new version waits until the page asks for it, so that no open page gets files of
// two versions; the first version has no page to wait for and takes over at once.
self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const cached = await cache.match(request.mode === 'navigate' ? 'index.html' : request, { ignoreSearch: true });
    return cached ?? fetch(request);
  })());
});
