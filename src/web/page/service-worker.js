'use strict';
// Keeps the page working offline, one whole version at a time. The build names the
// version by a hash of every file below and gives each file's own hash: a version is
// cached only when every file fetched is that version's, and used only once complete;
// the caches of this copy's earlier versions go when it takes over. The page may
// share its origin with other pages and other copies of itself: the worker answers
// only the page's own addresses and keeps each copy's caches apart by its scope.
const VERSION = '@VERSION@';
const FILES = '@FILES@'.split(',').map((entry) => entry.split(' '));
const CACHE_PREFIX = `parkanleitung ${self.registration.scope} `;
const CACHE = CACHE_PREFIX + VERSION;
// Caches named so are this page's, from versions that named them without the scope;
// any copy may delete them.
const UNSCOPED_CACHE = /^parkanleitung-[0-9a-f]{16}$/;

// The page's own addresses, without query, and the file each one is answered with:
// the folder itself is index.html.
const folder = new URL('./', self.location).href;
const ownFiles = new Map([[folder, 'index.html'], ...FILES.map(([file]) => [new URL(file, folder).href, file])]);

const hex = (bytes) => [...new Uint8Array(bytes)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
const hasHash = async (response, hash) => hex(await crypto.subtle.digest('SHA-256',
  await response.clone().arrayBuffer())) === hash;

// The addresses of each file, the folder itself among those of index.html.
const addressesOf = (file) => [...ownFiles].filter(([, own]) => own === file).map(([address]) => address);

// A file comes from the HTTP cache as the visit that registered the worker loaded it,
// when it is this version's: the page registers the worker once it has loaded, so
// that nothing travels twice. Else it comes past the HTTP cache, where a file of
// another version may lie, and without writing to it: a browser may hold the page's
// own download of a file until this one has written it, for as long as this one stalls.
async function fetchOfThisVersion([file, hash]) {
  for (const address of addressesOf(file)) {
    const loaded = await fetch(new Request(address, { cache: 'only-if-cached', mode: 'same-origin' })).catch(() => null);
    if (loaded?.ok && await hasHash(loaded, hash)) return [file, loaded];
  }
  const response = await fetch(new Request(file, { cache: 'no-store' }));
  if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
  if (!await hasHash(response, hash)) throw new Error(`${file} is not the one of version ${VERSION}`);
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
      if ((name.startsWith(CACHE_PREFIX) && name !== CACHE) || UNSCOPED_CACHE.test(name)) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own addresses come from this version's cache. Every other request, a
// navigation to another page of the site too, is left to the network, as if there
// were no worker.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  const address = new URL(request.url);
  address.search = '';
  address.hash = '';
  const file = ownFiles.get(address.href);
  if (request.method !== 'GET' || file === undefined) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(file)) ?? fetch(request);
  })());
});
