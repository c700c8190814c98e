// Nothing lost between tabs, visits and versions: saved cars merged across two tabs of
// one served.browser, a new version followed by every tab, the newest 20 guides back after a
// reload, computed anew from what was typed, and removable.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserName, servePage, waitUntil } from './browser.mjs';
import { copiesOfPage, makeBuild } from './builds.mjs';
import { fill, guides, ids, servedPage, tap, visit, workedExample, workedLines } from './visits.mjs';

const smallCar = ['4000', '1700', '2500', '5000', '300'];
const smallSpace = 'Die Parklücke muss mindestens eine Größe von 5752 mm haben.';

const served = servedPage({ locale: 'de-DE' });

const listed = (page) => page.$$eval('#car-list option', (options) => options.slice(1).map((option) => option.value));
const stored = (page, name) => page.evaluate((key) => JSON.parse(localStorage.getItem(`parkanleitung.${key}`)), name);

async function save(page, name, texts) {
  await fill(page, texts);
  await page.$eval('#car-name', (input, value) => { input.value = value; }, name);
  await page.click('#car-save');
}

describe(`saved cars in two tabs (${browserName})`, () => {
  it('each tab saves into the list the other stored, and shows what the other changes', async () => {
    const context = await served.browser.createBrowserContext();
    // The second tab first, so that it has read the list before the first saves.
    const second = (await visit(served.browser, served.server.url, { context })).page;
    const first = (await visit(served.browser, served.server.url, { context })).page;
    await save(first, 'Golf', workedExample);
    await waitUntil(second, () => document.querySelector('#car-list option[value="Golf"]') !== null);
    await save(second, 'Passat', smallCar);
    assert.deepEqual((await stored(first, 'cars')).cars.map((car) => car.name), ['Golf', 'Passat']);
    await waitUntil(first, () => document.querySelector('#car-list option[value="Passat"]') !== null);
    assert.deepEqual(await listed(first), ['Golf', 'Passat']);

    // Renamed and deleted in one tab: gone from the other, which cannot rename it any more.
    await first.select('#car-list', 'Golf');
    await first.$eval('#car-name', (input) => { input.value = 'Golf Variant'; });
    await first.click('#car-rename');
    await waitUntil(second, () => document.querySelector('#car-list option[value="Golf Variant"]') !== null);
    assert.deepEqual(await listed(second), ['Golf Variant', 'Passat']);
    await second.select('#car-list', 'Passat');
    await first.select('#car-list', 'Passat');
    await first.click('#car-delete');
    await waitUntil(second, () => document.querySelector('#car-list option[value="Passat"]') === null);
    await second.$eval('#car-name', (input) => { input.value = 'Passat 2'; });
    await second.click('#car-rename');
    assert.equal(await second.$eval('#cars-message', (node) => node.textContent),
      'Bitte zuerst ein gespeichertes Auto wählen.');
    assert.deepEqual((await stored(second, 'cars')).cars.map((car) => car.name), ['Golf Variant']);
    await context.close();
  });

  it('saving reads the list afresh, also one stored before any event told the tab', async () => {
    const { page, context } = await visit(served.browser, served.server.url);
    // Stored from the tab's own document, which gets no storage event of it.
    await page.evaluate(() => localStorage.setItem('parkanleitung.cars',
      JSON.stringify({ cars: [{ name: 'Golf', texts: { L: '4500' }, turning: 'radius' }] })));
    await save(page, 'Passat', smallCar);
    assert.deepEqual((await stored(page, 'cars')).cars.map((car) => car.name), ['Golf', 'Passat']);
    assert.deepEqual(await listed(page), ['Golf', 'Passat']);
    await context.close();
  });
});

describe(`a new version in two tabs (${browserName})`, { timeout: 120000 }, () => {
  // What a tab runs: the mark makeBuild leaves in the document, and its module's.
  const build = (page) => page.evaluate(async () => ({
    html: [...document.childNodes].some((node) => node.nodeType === Node.COMMENT_NODE && node.data === ' build B ')
      ? 'B' : 'A',
    js: globalThis.parkanleitungBuild ?? 'A',
  }));

  it('the tab that did not take it says so and reloads cleanly, at once when out of sight', async (t) => {
    const folder = await copiesOfPage(t, '');
    const site = await servePage(folder);
    t.after(() => site.close());
    const context = await served.browser.createBrowserContext();
    t.after(() => context.close());
    const tabs = [];
    for (let i = 0; i < 3; ++i) {
      const { page } = await visit(served.browser, site.url, { context });
      await waitUntil(page, () => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      tabs.push(page);
    }
    const [first, second, third] = tabs;
    await makeBuild(folder, 'B');
    await first.reload();
    await first.waitForSelector('#update', { visible: true, timeout: 30000 });
    await Promise.all([first.waitForNavigation(), first.click('#update-reload')]);
    await first.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await build(first), { html: 'B', js: 'B' });

    // In sight: the notice says another tab took the new version; its button reloads.
    await second.waitForSelector('#update .when-taken', { visible: true, timeout: 30000 });
    assert.equal(await second.$eval('#update-reload', (button) => button.innerText), 'Neu laden');
    await Promise.all([second.waitForNavigation(), second.click('#update-reload')]);
    await second.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await build(second), { html: 'B', js: 'B' });
    await tap(second, workedExample);
    assert.deepEqual((await guides(second))[0].lines, workedLines);

    // Out of sight: it reloads by itself.
    await Promise.all([third.waitForNavigation({ timeout: 30000 }), third.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    })]);
    await third.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await build(third), { html: 'B', js: 'B' });
    assert.equal(await third.$eval('#update', (notice) => notice.hidden), true);
  });
});

describe(`the guides of earlier visits (${browserName})`, () => {
  it('the newest 20 come back after a reload, newest first, each naming every input and its saved car', async () => {
    const { page, problems, context } = await visit(served.browser, served.server.url);
    await save(page, 'Golf', workedExample);
    await page.select('#car-list', 'Golf');
    await page.click('#go');
    // Each with a safety distance of its own, as a changed gap alone answers for the newest guide.
    for (let i = 1; i <= 21; ++i) {
      await tap(page, [...smallCar.slice(0, 4), String(279 + i)], { gap: String(6000 + i) });
    }
    const before = await guides(page);
    assert.equal(before.length, 20);
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    await waitUntil(page, () => document.querySelectorAll('.result').length === 20);
    const after = await guides(page);
    assert.deepEqual(after, before);
    assert.deepEqual(after[0].inputs, ['Länge 4000', 'Breite 1700', 'Achsenabstand (Radstand) 2500', 'Radius 5000',
      'Sicherheitsabstand 300', 'Parklücke (optional) 6021']);
    assert.equal(after[0].lines[0], smallSpace);

    // The car's guide went out at the 21st; a guide of it again names it, and a reload keeps that.
    await page.select('#car-list', 'Golf');
    await page.click('#go');
    const named = ['Auto „Golf“', 'Länge 4500', 'Breite 1800', 'Achsenabstand (Radstand) 2700', 'Radius 5500',
      'Sicherheitsabstand 500', 'Parklücke (optional) –'];
    assert.deepEqual((await guides(page))[0].inputs, named);
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    await waitUntil(page, () => document.querySelectorAll('.result').length === 20);
    assert.deepEqual((await guides(page))[0], { inputs: named, lines: workedLines });
    // Their drawings rest on the end pose: only a new guide plays.
    const playing = await page.$$eval('.result .play', (buttons) => buttons.map((b) => b.getAttribute('aria-pressed')));
    assert.deepEqual([...new Set(playing)], ['false']);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('kept as what was typed and computed anew by the core, not as lines', async () => {
    const { page, context } = await visit(served.browser, served.server.url);
    await tap(page, workedExample);
    const entry = (await stored(page, 'history')).guides[0];
    assert.deepEqual(Object.keys(entry).sort(), ['car', 'separator', 'texts', 'turning']);
    // A guide stored by hand with the small car's texts: the core's lines for it.
    await page.evaluate((texts) => {
      const kept = JSON.parse(localStorage.getItem('parkanleitung.history'));
      kept.guides[0].texts = { ...texts, gap: '' };
      localStorage.setItem('parkanleitung.history', JSON.stringify(kept));
    }, Object.fromEntries(ids.map((id, i) => [id, smallCar[i]])));
    await page.reload();
    await page.waitForSelector('.result');
    assert.equal((await guides(page))[0].lines[0], smallSpace);
    await context.close();
  });

  it('"Verlauf löschen" lets them all go, here and after a reload; damaged storage is passed over', async () => {
    const { page, context } = await visit(served.browser, served.server.url);
    await tap(page, workedExample);
    await tap(page, smallCar);
    await page.click('#history-clear');
    assert.deepEqual(await guides(page), []);
    assert.equal(await page.$eval('#history-clear', (button) => button.hidden), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'results-heading');
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await guides(page), []);
    for (const damaged of ['{"guides":[', '{"guides":[{"texts":{"L":4500}},null,"x"]}', '[]']) {
      await page.evaluate((text) => localStorage.setItem('parkanleitung.history', text), damaged);
      await page.reload();
      await page.waitForSelector('#go[aria-busy="false"]');
      assert.deepEqual(await guides(page), [], damaged);
      await tap(page, workedExample);
      assert.deepEqual((await guides(page)).map((guide) => guide.lines), [workedLines], damaged);
    }
    await context.close();
  });

  it('two tabs add to one history', async () => {
    const context = await served.browser.createBrowserContext();
    const first = (await visit(served.browser, served.server.url, { context })).page;
    const second = (await visit(served.browser, served.server.url, { context })).page;
    await tap(first, workedExample);
    await tap(second, smallCar);
    await first.reload();
    await waitUntil(first, () => document.querySelectorAll('.result').length === 2);
    assert.deepEqual((await guides(first)).map((guide) => guide.lines[0]), [smallSpace, workedLines[0]]);
    await context.close();
  });
});
