// The page on its way over the network: its files compressed ahead, asked for at once
// rather than import by import, and each downloaded once on a first visit, the service
// worker installing itself from what the page loaded.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { launchBrowser, openFreshPage, servePage, waitUntil } from './browser.mjs';
import { copiesOfPage, precachedFiles } from './builds.mjs';

const pageFolder = process.env.PARKANLEITUNG_WEB_PAGE;
const files = await precachedFiles();
// Each file the worker precaches that compresses, the worker itself among them.
const compressible = [...files.filter((file) => !file.endsWith('.png')), 'service-worker.js'];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The paths that server sent a body for more than once, with how often.
function sentTwice(server) {
  const bodies = new Map();
  for (const { path, status } of server.requests) if (status === 200) bodies.set(path, (bodies.get(path) ?? 0) + 1);
  return [...bodies].filter(([, count]) => count > 1).map(([path, count]) => `${path} ×${count}`);
}

// The file a path of the page's site answers with.
const fileOf = (path) => (path === '/' ? 'index.html' : path.slice(1));

describe('the page\'s files compressed ahead', () => {
  it('beside each file that compresses its gzip and brotli copies, holding it exactly, with no name or time', async () => {
    for (const file of compressible) {
      const original = await readFile(join(pageFolder, file));
      const gzip = await readFile(join(pageFolder, `${file}.gz`));
      const brotli = await readFile(join(pageFolder, `${file}.br`));
      assert.deepEqual([gunzipSync(gzip).equals(original), brotliDecompressSync(brotli).equals(original)], [true, true], file);
      // The header's flags hold no file name (FNAME), its four bytes of time are zero.
      assert.deepEqual([gzip[3] & 0x08, gzip.readUInt32LE(4)], [0, 0], `${file}.gz`);
    }
  });

  it('a first visit gets every one of them compressed, the module as its brotli copy, and works', async (t) => {
    const server = await servePage(pageFolder);
    t.after(() => server.close());
    const page = await openFreshPage(browser, t);
    await page.goto(server.url);
    await waitUntil(page, () => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const uncompressed = server.requests.filter(({ path, status, coding }) => status === 200
      && compressible.includes(fileOf(path)) && coding !== 'br').map(({ path, coding }) => `${path} ${coding}`);
    assert.deepEqual(uncompressed, []);
    const module = await page.evaluate(() => performance
      .getEntriesByName(new URL('parkanleitung.wasm', document.baseURI).href)
      .map((entry) => [entry.encodedBodySize, entry.decodedBodySize]));
    const sizeOf = async (file) => (await readFile(join(pageFolder, file))).length;
    assert.deepEqual(module, [[await sizeOf('parkanleitung.wasm.br'), await sizeOf('parkanleitung.wasm')]]);
    await page.evaluate(() => {
      ['4500', '1800', '2700', '5500', '500'].forEach((text, i) => {
        document.getElementById(['L', 'B', 'la', 'R', 'd'][i]).value = text;
      });
      document.getElementById('go').click();
    });
    assert.equal(await page.$eval('.result .lines', (lines) => lines.textContent.split('\n')[0]),
      'Die Parklücke muss mindestens eine Größe von 6415 mm haben.');
  });
});

describe('a first visit', { timeout: 120000 }, () => {
  it('asks for every module, the core\'s script and its module while the page\'s own script is still on its way',
    async (t) => {
      const server = await servePage(pageFolder, { pace: (path) => (path === '/page.js' ? [Infinity] : null) });
      t.after(() => server.close());
      const page = await openFreshPage(browser, t);
      // Never loaded: the page's script never comes.
      page.goto(server.url).catch(() => {});
      const expected = files.filter((file) => /\.(js|wasm)$/.test(file)).map((file) => `/${file}`).sort();
      const asked = () => [...new Set(server.requests.map(({ path }) => path))]
        .filter((path) => expected.includes(path)).sort();
      for (const started = performance.now(); asked().length < expected.length && performance.now() - started < 10000;) {
        await new Promise((resolve) => { setTimeout(resolve, 100); });
      }
      assert.deepEqual(asked(), expected);
    });

  it('a file the page loaded that is not this version\'s: the worker downloads this version\'s instead', async (t) => {
    const folder = await copiesOfPage(t, '');
    let older = true;
    const server = await servePage(folder, { bodyOf: (path, body) => {
      if (path !== '/dom.js' || !older) return body;
      older = false;
      return Buffer.concat([body, Buffer.from('// of another version\n')]);
    } });
    t.after(() => server.close());
    const page = await openFreshPage(browser, t);
    await page.goto(server.url);
    await waitUntil(page, () => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const cached = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0]))
      .match('dom.js')).text());
    assert.equal(cached, await readFile(join(folder, 'dom.js'), 'utf8'));
  });

  for (const [name, headers, once] of [
    ['a server that lets the browser keep its answers: each file comes once, the worker\'s from the page\'s downloads', {},
      true],
    ['one that forbids it (no-store): the worker downloads them again', { 'Cache-Control': 'no-store' }, false],
  ]) {
    it(`${name}; the worker holds every file and keeps the page offline`, async (t) => {
      // The module's second half a second late: a worker installed while the page still
      // loads would not find it in the HTTP cache.
      const server = await servePage(pageFolder,
        { headers, pace: (path) => (path === '/parkanleitung.wasm' ? [0, 1000] : null) });
      t.after(() => server.close());
      const page = await openFreshPage(browser, t);
      await page.goto(server.url);
      await waitUntil(page, () => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      const twice = sentTwice(server);
      assert.equal(twice.length === 0, once, `sent more than once: ${twice.join(', ')}`);
      // Nor asked for twice by the page: its imports and its loader take what the preloads asked for.
      const asked = await page.evaluate(() => performance.getEntriesByType('resource').map(({ name }) => name)
        .filter((name) => /\.(js|wasm)$/.test(name)));
      assert.deepEqual(asked.filter((name, i) => asked.indexOf(name) !== i), []);
      assert.equal(await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length),
        files.length);
      await server.close();
      await page.reload();
      await page.waitForSelector('#go[aria-busy="false"]');
    });
  }
});
