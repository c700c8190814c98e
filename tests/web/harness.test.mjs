// What the browser tests rely on, in either browser: the locale asked for, the
// viewport, reduced motion, every window drawing frames, waiting under the page's
// Content-Security-Policy, the server's headers.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, writeFile } from 'node:fs/promises';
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
