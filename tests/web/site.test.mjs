// The page's service worker on a web server that serves more than the page: at the
// root of a site beside its other pages, and two copies of two versions on one origin.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { launchBrowser, openFreshPage, servePage, waitUntil } from './browser.mjs';
import { copiesOfPage, makeBuild } from './builds.mjs';

const typicalSpace = 'Die Parklücke muss mindestens eine Größe von 6415 mm haben.';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Opens url in page and waits for its service worker to take it over.
async function openControlled(page, url) {
  await page.goto(url);
  await waitUntil(page, () => navigator.serviceWorker.controller !== null, { timeout: 30000 });
}

// Opens url and calculates the typical car: its first line, and the build it runs as
// makeBuild marks the document ('A' for the page as built).
async function calculateAt(page, url) {
  await page.goto(url);
  await page.waitForSelector('#go[aria-busy="false"]');
  return page.evaluate(() => {
    ['4500', '1800', '2700', '5500', '500'].forEach((text, i) => {
      document.getElementById(['L', 'B', 'la', 'R', 'd'][i]).value = text;
    });
    document.getElementById('go').click();
    const mark = [...document.childNodes].find((node) => node.nodeType === Node.COMMENT_NODE);
    return [document.querySelector('.result .lines').textContent.split('\n')[0], mark?.data.trim() ?? 'build A'];
  });
}

describe('the page at the root of a site', { timeout: 120000 }, () => {
  it('the worker answers the page\'s own addresses only: other pages and unknown ones are the server\'s, online and offline',
    async (t) => {
      const folder = await copiesOfPage(t, '');
      await writeFile(join(folder, 'blog.html'), '<!doctype html><title>Blog</title><p>Ein anderer Teil der Website.</p>');
      const site = await servePage(folder);
      t.after(() => site.close());
      const page = await openFreshPage(browser, t);
      await openControlled(page, site.url);
      const visit = async (path) => {
        const response = await page.goto(site.url + path);
        return [response.status(), await page.title()];
      };
      assert.deepEqual(await visit('blog.html'), [200, 'Blog']);
      // The server's empty answer, which each browser shows in its own way.
      assert.equal((await visit('no/such/page'))[0], 404);
      assert.deepEqual(await visit('index.html?from=blog'), [200, 'Parkanleitung']);

      await site.close();
      for (const path of ['', 'index.html', '?from=blog']) {
        assert.deepEqual(await calculateAt(page, site.url + path), [typicalSpace, 'build A'], path);
      }
      // Each from the page, which firefox-esr does not leave for a second failure from an error page.
      for (const path of ['blog.html', 'no/such/page']) {
        await page.goto(site.url);
        await assert.rejects(page.goto(site.url + path), (error) => !/timeout/i.test(error.message),
          `${path} fails as the network fails`);
      }
    });
});

describe('two copies of the page on one origin', { timeout: 120000 }, () => {
  it('/a/ and /b/ of two versions both work offline; a cache named as this page named them before goes', async (t) => {
    const folder = await copiesOfPage(t, 'a', 'b');
    await makeBuild(join(folder, 'b'), 'B');
    await writeFile(join(folder, 'index.html'), '<!doctype html><title>Start</title>');
    const site = await servePage(folder);
    t.after(() => site.close());
    const page = await openFreshPage(browser, t);
    // Created on the origin before either copy was opened.
    await page.goto(site.url);
    await page.evaluate(() => caches.open('parkanleitung-0123456789abcdef'));
    await openControlled(page, `${site.url}a/`);
    await openControlled(page, `${site.url}b/`);

    await site.close();
    for (const [path, build] of [['a/', 'build A'], ['b/', 'build B'], ['a/', 'build A']]) {
      assert.deepEqual(await calculateAt(page, site.url + path), [typicalSpace, build], path);
    }
    assert.equal((await page.evaluate(() => caches.keys())).length, 2, 'one cache for each copy');
  });
});
