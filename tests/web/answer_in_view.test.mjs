// The answer where the driver looks: the new guide scrolled into view and focused, a
// tap on the same inputs bringing that guide back instead of a copy, the core's
// loading said on the button itself, a tap meanwhile kept and answered, and the
// button readable in every state.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { browserName, holdWasm, openPage, servePage, waitUntil } from './browser.mjs';
import { copiesOfPage } from './builds.mjs';
import { fill, guides, servedPage, tap, visit, workedExample, workedLines } from './visits.mjs';

const smallCar = ['4000', '1700', '2500', '5000', '300'];

const served = servedPage({ locale: 'de-DE' });

// Waits until the newest guide stands in the upper half of the window with the focus,
// and gives what names it to a screen reader.
function newestInView(page) {
  return waitUntil(page, () => {
    const article = document.querySelector('.result');
    const { top } = article.getBoundingClientRect();
    const atEnd = Math.ceil(scrollY + innerHeight) >= document.documentElement.scrollHeight;
    const placed = top >= -1 && (top <= 1 || (atEnd && top < innerHeight / 2));
    if (!placed || document.activeElement !== article) return false;
    return document.getElementById(article.getAttribute('aria-labelledby'))?.textContent;
  });
}

const scrollToTop = (page) => page.evaluate(() => {
  scrollTo(0, 0);
  document.getElementById('L').focus();
});

describe(`the new guide where the driver looks (${browserName})`, () => {
  for (const [width, height] of [[360, 740], [390, 844], [430, 932], [1280, 800]]) {
    it(`${width} × ${height} px: brought into view and focused, named by its inputs`, async () => {
      const { page, problems, context } = await visit(served.browser, served.server.url, { width, height });
      await tap(page, smallCar);
      await newestInView(page);
      await scrollToTop(page);
      await tap(page, workedExample);
      const name = await newestInView(page);
      assert.match(name, /Länge 4500.*Sicherheitsabstand 500/);
      assert.deepEqual((await guides(page))[0].lines, workedLines);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  // What changes between two taps of the texts; whether the second adds a guide.
  const wideRadius = ['4500', '1800', '2700', '11000', '500'];
  const changes = [
    ['nothing', workedExample, async () => {}, false],
    ['a text', workedExample, (page) => fill(page, [...workedExample.slice(0, 4), '501']), true],
    // The newest guide answers for a changed gap at once: the tap finds it answering.
    ['the gap', workedExample, (page) => fill(page, workedExample, { gap: '7000' }), false],
    ['the side of the road', workedExample, (page) => page.click('#kerb-left'), true],
    ['the language', workedExample, (page) => page.click('#language-switch'), true],
    // 11000 as a radius, then as a turning circle: the worked example.
    ['the turning choice', wideRadius, (page) => page.click('input[name="turning"][value="circle"]'), true],
  ];
  for (const [name, texts, change, adds] of changes) {
    it(`the same tap after ${name} changed ${adds ? 'adds a guide' : 'adds no copy and brings the guide back'}`,
      async () => {
        const { page, context } = await visit(served.browser, served.server.url, { width: 360, height: 740 });
        await tap(page, texts);
        await newestInView(page);
        await change(page);
        await scrollToTop(page);
        await page.click('#go');
        await newestInView(page);
        assert.equal((await guides(page)).length, adds ? 2 : 1);
        await context.close();
      });
  }

  it('a tap that fails shows no copy of an earlier guide and leaves the focus with the error', async () => {
    const { page, context } = await visit(served.browser, served.server.url, { width: 360, height: 740 });
    await tap(page, workedExample);
    await newestInView(page);
    await tap(page, ['4500', 'abc', '2700', '5500', '500']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'B');
    await tap(page, workedExample);
    assert.equal((await guides(page)).length, 1);
    await newestInView(page);
    await context.close();
  });
});

// The relative luminance of a CSS colour rgb(r, g, b), as WCAG 2 defines it.
function luminance(colour) {
  const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((channel) => {
    const c = Number(channel) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = ([text, ground]) => {
  const [light, dark] = [luminance(text), luminance(ground)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
};

// The button's caption and the state beneath it: their colours on the button's, and
// whether the state lies within the button, shown.
const buttonState = (page) => page.evaluate(() => {
  const go = document.getElementById('go');
  const status = document.getElementById('go-status');
  const [box, inner] = [go, status].map((node) => node.getBoundingClientRect());
  const ground = getComputedStyle(go).backgroundColor;
  return {
    text: status.textContent, busy: go.getAttribute('aria-busy'), disabled: go.disabled,
    onButton: status.checkVisibility() && inner.left >= box.left && inner.right <= box.right
      && inner.top >= box.top && inner.bottom <= box.bottom,
    caption: [getComputedStyle(go).color, ground], state: [getComputedStyle(status).color, ground],
  };
});

describe(`while the core loads (${browserName})`, () => {
  it('the button says so on itself, keeps a tap and answers it once the core is there', async () => {
    const page = await openPage(await served.browser.createBrowserContext(), { width: 360, height: 740 });
    const release = await holdWasm(page);
    await page.goto(served.server.url, { waitUntil: 'domcontentloaded' });
    await waitUntil(page, () => document.getElementById('go-status').textContent !== '');
    const loading = await buttonState(page);
    assert.deepEqual([loading.text, loading.busy, loading.disabled, loading.onButton],
      ['Der Rechenkern wird geladen …', 'true', false, true]);
    assert.ok(contrast(loading.caption) >= 4.5 && contrast(loading.state) >= 4.5,
      `contrast ${contrast(loading.caption).toFixed(2)} and ${contrast(loading.state).toFixed(2)}`);
    await tap(page, workedExample);
    assert.deepEqual(await guides(page), [], 'no guide before the core');
    assert.equal(await page.$eval('#announce', (node) => node.textContent),
      'Die Anleitung folgt, sobald der Rechenkern geladen ist.');
    release();
    await waitUntil(page, () => document.querySelector('.result') !== null);
    assert.deepEqual((await guides(page)).map((guide) => guide.lines), [workedLines]);
    const ready = await buttonState(page);
    assert.deepEqual([ready.busy, ready.text], ['false', ''], 'ready, with nothing said on the button');
    await newestInView(page);
    await page.browserContext().close();
  });

  it('a core that cannot load: the button is disabled, and says so readably', async (t) => {
    const folder = await copiesOfPage(t, '');
    await writeFile(join(folder, 'parkanleitung.wasm'), 'not WebAssembly');
    const broken = await servePage(folder);
    t.after(() => broken.close());
    const page = await openPage(await served.browser.createBrowserContext(), { width: 360, height: 740 });
    t.after(() => page.browserContext().close());
    await page.goto(broken.url);
    await page.waitForSelector('#core-failure', { visible: true });
    const failed = await buttonState(page);
    assert.deepEqual([failed.text, failed.disabled, failed.onButton], ['Rechenkern nicht verfügbar', true, true]);
    for (const pair of [failed.caption, failed.state]) {
      assert.ok(contrast(pair) >= 4.5, `contrast ${contrast(pair).toFixed(2)} of ${pair.join(' on ')}`);
    }
  });
});
