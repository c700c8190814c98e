// What the browser tests rely on, in either browser: the locale asked for, the
// viewport, reduced motion, every window drawing frames, waiting under the page's
// Content-Security-Policy, the server's headers and its copies compressed ahead.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { goBack, goOffline, launchBrowser, openPage, servePage, waitUntil } from './browser.mjs';

let folder;
let server;
before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'parkanleitung-harness-'));
  await writeFile(join(folder, 'index.html'), '<!doctype html><meta http-equiv="Content-Security-Policy" '
    + 'content="default-src \'self\'; script-src \'self\'"><title>x</title><p>x</p>');
  server = await servePage(folder, { headers: { 'X-Content-Type-Options': 'nosniff' } });
});
after(async () => { await server.close(); });

// A page's languages, decimal separator, viewport, reduced motion, and whether it drew
// frames in 300 ms.
const probe = (page) => page.evaluate(() => new Promise((resolve) => {
  let frames = 0;
  const count = () => {
    frames += 1;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
  setTimeout(() => resolve({
    language: navigator.languages[0],
    separator: new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal').value,
    viewport: [innerWidth, innerHeight],
    reducedMotion: matchMedia('(prefers-reduced-motion: reduce)').matches,
    animated: frames > 3,
  }), 300);
}));

describe('a browser and its pages', () => {
  for (const [locale, separator, reducedMotion] of [['de-DE', ',', false], ['en-US', '.', true]]) {
    it(`${locale}, reduced motion ${reducedMotion}: every page in the locale and motion, at its viewport, all of them drawing frames`, async () => {
      const browser = await launchBrowser({ locale, reducedMotion });
      try {
        const views = [{}, { width: 375, height: 800 }, { width: 800, height: 600 }];
        const pages = [];
        for (const [i, view] of views.entries()) {
          pages.push(await openPage(i === 2 ? await browser.createBrowserContext() : browser, view));
          await pages.at(-1).goto(server.url);
        }
        await pages[1].reload();
        const seen = await Promise.all(pages.map(probe));
        assert.deepEqual(seen, [
          { language: locale, separator, viewport: [1280, 900], reducedMotion, animated: true },
          { language: locale, separator, viewport: [375, 800], reducedMotion, animated: true },
          { language: locale, separator, viewport: [800, 600], reducedMotion, animated: true },
        ]);
      } finally {
        await browser.close();
      }
    });
  }
});

describe('waiting, going back, going offline', () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser();
    page = await openPage(browser);
    await page.goto(server.url);
  });
  after(async () => { await browser.close(); });

  it('waitUntil waits under the page\'s policy for what the predicate gives, with arguments, and fails when it throws or never holds', async () => {
    await page.evaluate(() => setTimeout(() => { document.title = 'later'; }, 200));
    assert.equal(await waitUntil(page, (title) => document.title === title && document.title, {}, 'later'), 'later');
    await assert.rejects(waitUntil(page, () => document.title === 'never', { timeout: 100 }),
      /still false after 100 ms: \(\) => document.title === 'never'/);
    await assert.rejects(waitUntil(page, () => document.querySelector('#missing').hidden), /null/);
  });

  it('goBack steps back within the document', async () => {
    await page.evaluate(() => history.pushState(null, '', '#later'));
    await goBack(page);
    assert.equal(await waitUntil(page, () => location.hash === '' && location.href), server.url);
  });

  it('goOffline cuts the tab off the network, or says it could not', async () => {
    const reached = () => page.evaluate(() => fetch('index.html', { cache: 'no-store' }).then(() => true, () => false));
    assert.equal(await reached(), true);
    const offline = await goOffline(page);
    assert.equal(await reached(), !offline);
  });
});

describe('the static server', () => {
  it('answers files with their type and the headers given, and 404 outside the folder', async () => {
    for (const [path, status, type] of [['', 200, 'text/html; charset=utf-8'], ['index.html', 200, 'text/html; charset=utf-8'],
      ['missing.js', 404, null], ['..%2F..%2Fetc%2Fpasswd', 404, null], ['%2e%2e/%2e%2e/etc/passwd', 404, null]]) {
      const response = await fetch(server.url + path);
      assert.deepEqual([response.status, response.headers.get('content-type'), response.headers.get('x-content-type-options')],
        [status, type, 'nosniff'], path);
    }
  });

  it('sends the copy compressed ahead that the request accepts, brotli first, with its coding, its ETag and Vary', async () => {
    const compressed = await mkdtemp(join(tmpdir(), 'parkanleitung-harness-'));
    await writeFile(join(compressed, 'both.js'), 'both');
    await writeFile(join(compressed, 'both.js.br'), 'br');
    await writeFile(join(compressed, 'both.js.gz'), 'gz');
    await writeFile(join(compressed, 'gzip.css'), 'gzip');
    await writeFile(join(compressed, 'gzip.css.gz'), 'gz');
    await writeFile(join(compressed, 'plain.html'), 'plain');
    const site = await servePage(compressed);
    // Node's own clients decode what they get; this one leaves the body as it came.
    const raw = (path, headers) => new Promise((resolve, reject) => {
      get(site.url + path, { headers }, (response) => {
        let body = '';
        response.on('data', (chunk) => { body += chunk; });
        response.on('end', () => resolve([response.statusCode, response.headers['content-encoding'] ?? null,
          response.headers.vary ?? null, body, response.headers.etag]));
      }).on('error', reject);
    });
    try {
      for (const [path, acceptEncoding, answer] of [
        ['both.js', 'gzip, deflate, br, zstd', [200, 'br', 'Accept-Encoding', 'br']],
        ['both.js', 'gzip', [200, 'gzip', 'Accept-Encoding', 'gz']],
        ['both.js', 'br;q=0, GZIP;q=0.5', [200, 'gzip', 'Accept-Encoding', 'gz']],
        ['both.js', '*', [200, 'br', 'Accept-Encoding', 'br']],
        ['both.js', 'identity', [200, null, 'Accept-Encoding', 'both']],
        ['both.js', undefined, [200, null, 'Accept-Encoding', 'both']],
        ['gzip.css', 'br', [200, null, 'Accept-Encoding', 'gzip']],
        ['gzip.css', 'br, gzip', [200, 'gzip', 'Accept-Encoding', 'gz']],
        ['plain.html', 'br, gzip', [200, null, null, 'plain']],
      ]) {
        const [status, coding, vary, body, tag] = await raw(path, acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {});
        assert.deepEqual([status, coding, vary, body], answer, `${path} for ${acceptEncoding}`);
        // Asked again with its own tag, the same representation is not sent again.
        const again = await raw(path,
          { ...(acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {}), 'If-None-Match': tag });
        assert.deepEqual([again[0], again[3]], [304, ''], `${path} for ${acceptEncoding}, again`);
      }
      const [, , , , brTag] = await raw('both.js', { 'Accept-Encoding': 'br' });
      assert.equal((await raw('both.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': brTag }))[0], 200, 'another coding');
      assert.deepEqual(site.requests.slice(0, 2), [{ path: '/both.js', status: 200, coding: 'br' },
        { path: '/both.js', status: 304, coding: null }]);
    } finally {
      await site.close();
      await rm(compressed, { recursive: true });
    }
  });

  it('paces the answers asked to: pieces after their pauses, or the headers and then nothing', async () => {
    const paces = { '/index.html': [0, 300], '/': [Infinity] };
    const paced = await servePage(folder, { pace: (path) => paces[path] ?? null });
    try {
      const arrivals = [];
      const reader = (await fetch(`${paced.url}index.html`)).body.getReader();
      for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) arrivals.push(performance.now());
      assert.ok(arrivals.length >= 2 && arrivals.at(-1) - arrivals[0] >= 250, `pieces at ${arrivals}`);
      const stalled = await fetch(paced.url);
      assert.equal(stalled.status, 200);
      const nothing = new Promise((resolve) => { setTimeout(() => resolve('nothing'), 500); });
      assert.equal(await Promise.race([stalled.body.getReader().read(), nothing]), 'nothing');
    } finally {
      await paced.close();
    }
  });
});
