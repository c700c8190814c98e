// The web page in a real browser, used as a person would: typing into the fields,
// clicking "Parkanleitung", reading the lines back.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { browserName, goOffline, launchBrowser, openPage, servePage, waitUntil } from './browser.mjs';

const pageFolder = process.env.PARKANLEITUNG_WEB_PAGE;
const screenshots = process.env.PARKANLEITUNG_SCREENSHOTS;
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const kImpossible = 'Fehler! Die Eingaben können keinem Auto entsprechen.';
const kCounterSteer = 'Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr '
  + 'Auto wieder parallel zur Straße steht!';
const space = (mm) => `Die Parklücke muss mindestens eine Größe von ${mm} mm haben.`;
const start = (mm, where) => `Fahren Sie so lange gerade, sodass Ihr Heck um ${mm} mm ${where} dem Heck des `
  + 'Fahrzeugs rechts von Ihnen steht.';
const turn = (degrees) => 'Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr '
  + `Wagen um ${degrees} Grad gedreht hat.`;
const normal = (mm, where, offset, degrees) => [space(mm), '', start(offset, where), '', turn(degrees), '', kCounterSteer];
const notANumber = (text) => `'${text}' ist kein gültiger Fließkommawert.`;
const kInvalid = 'Fehler bei Fließkommaoperation.';
const kZeroDivide = 'Fließkommadivision durch Null.';
const kOverflow = 'Überlauf bei Fließkommaoperation.';

// Texts for L, B, la, R, d; the lines appended; the error box's message, or null.
const cases = [
  ['typical car', ['4500', '1800', '2700', '5500', '500'], normal('6415', 'hinter', '891', '45'), null],
  ['small car', ['4000', '1700', '2500', '5000', '300'], normal('5752', 'hinter', '869', '44'), null],
  ['wide turn starts ahead', ['4000', '1700', '2500', '6500', '800'], normal('6374', 'vor', '352', '40'), null],
  ['decimals with the comma', ['4500,0', '1800', '2700,00', '5500', '500,'], normal('6415', 'hinter', '891', '45'), null],
  ['negative radius', ['4500', '1800', '2700', '-5500', '500'], [kImpossible], null],
  ['half width beyond radius', ['4500', '-1000', '-2000', '-2000', '2000'],
    [kImpossible, '', turn('90'), '', kCounterSteer], null],
  ['empty fields', ['', '', '', '', ''], [], notANumber('')],
  ['point under a German locale', ['4500.5', '1800', '2700', '5500', '500'], [], notANumber('4500.5')],
  ['radius below wheelbase', ['4500', '1800', '2700', '2600', '500'], [], kInvalid],
  ['denominator zero', ['4000', '1200', '800', '1000', '300'], [], kZeroDivide],
  ['minimum beyond the 6-byte real', ['1e39', '1800', '2700', '5500', '500'], [], kOverflow],
  ['lines kept before a failure', ['4500', '1800', '2700', '2e9', '2e9'], [space('2685082'), ''], kInvalid],
];

const fieldIds = ['L', 'B', 'la', 'R', 'd'];
let browser;
let server;

before(async () => {
  server = await servePage(pageFolder);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A tab of its own profile (no storage, no service worker yet) on the page, once the
// module is ready; page errors are collected in problems.
async function openReadyPage(inBrowser, { url = server.url, ...view } = {}) {
  const context = await inBrowser.createBrowserContext();
  const page = await openPage(context, view);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url);
  await page.waitForSelector('#go[aria-busy="false"]');
  return { context, page, problems };
}

async function selectAll(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
}

// Clears the fields and types the texts into them with the keyboard, moving on with Tab.
async function typeTexts(page, texts) {
  await page.focus('#L');
  for (const [i, text] of texts.entries()) {
    await selectAll(page);
    await page.keyboard.press('Delete');
    await page.keyboard.type(text);
    if (i < texts.length - 1) await page.keyboard.press('Tab');
  }
}

// Replaces the text of each field named as a paste would, in one input event each.
async function paste(page, textsById) {
  await page.evaluate((pastes) => {
    for (const [id, text] of pastes) {
      const field = document.getElementById(id);
      field.focus();
      field.select();
      document.execCommand(text === '' ? 'delete' : 'insertText', false, text);
    }
  }, Object.entries(textsById));
}

async function fieldTexts(page) {
  return page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), fieldIds);
}

// The lines of every result shown, newest first.
async function shownResults(page) {
  return page.$$eval('.result .lines', (nodes) => nodes.map((node) => node.textContent.split('\n')));
}

async function failureShown(page) {
  return page.$eval('#failure', (box) => (box.checkVisibility()
    ? document.getElementById('failure-message').textContent : null));
}

// Evaluated by the driver rather than added as a script, which the page's
// Content-Security-Policy would refuse.
async function seriousViolations(page) {
  await page.evaluate(axeSource);
  const { violations } = await page.evaluate(() => globalThis.axe.run());
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

const scrollWidth = (page) => page.evaluate(() => document.documentElement.scrollWidth);

describe('a click on "Parkanleitung"', () => {
  let opened;
  before(async () => { opened = await openReadyPage(browser); });
  after(async () => { await opened.context.close(); });

  for (const [name, texts, lines, message] of cases) {
    it(`${name}: lines as the window appends them, the error box's message, the fields untouched`, async () => {
      const { page } = opened;
      const before = await shownResults(page);
      await typeTexts(page, texts);
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      const results = await shownResults(page);
      if (lines.length > 0) {
        assert.deepEqual(results[0], lines);
        assert.deepEqual(results.slice(1), before, 'earlier results stay below the newest');
      } else {
        assert.deepEqual(results, before, 'a failure before any line shows no result');
      }
      assert.equal(await failureShown(page), message);
      assert.deepEqual(await fieldTexts(page), texts);
    });
  }

  it('a click on other texts appends a second guide above the first; one on the same texts adds no copy', async () => {
    const { page } = opened;
    const count = (await shownResults(page)).length;
    await typeTexts(page, cases[0][1]);
    await page.click('#go');
    await typeTexts(page, cases[1][1]);
    await page.click('#go');
    await page.click('#go');
    const results = await shownResults(page);
    assert.equal(results.length, count + 2);
    assert.deepEqual(results[0], cases[1][2]);
    assert.deepEqual(results[1], cases[0][2]);
  });

  it('draws the manoeuvre labelled with the printed figures, on the normal path only', async () => {
    const { page } = opened;
    for (const [texts, labels] of [
      [cases[0][1], ['Parklücke mindestens 6415 mm', '891 mm hinter', '45°']],
      [cases[2][1], ['Parklücke mindestens 6374 mm', '352 mm vor', '40°']],
      [cases[4][1], null],
    ]) {
      await typeTexts(page, texts);
      await page.click('#go');
      const result = await page.$('.result');
      const drawing = await result.$('.drawing svg');
      if (!labels) {
        assert.equal(drawing, null);
        continue;
      }
      assert.ok(await drawing.evaluate((svg) => svg.getBoundingClientRect().height > 100), 'the drawing is rendered');
      const shown = await drawing.evaluate((svg) => [...svg.querySelectorAll('text')].map((t) => t.textContent));
      for (const label of labels) assert.ok(shown.includes(label), label);
      const [, offset, degrees] = labels.map((label) => label.match(/\d+/)[0]);
      const name = await drawing.evaluate((svg) => svg.getAttribute('aria-label'));
      for (const figure of [offset, degrees]) assert.ok(name.includes(figure), `${figure} in "${name}"`);
    }
  });

  it('has no serious or critical accessibility violations, with results and the error box shown', async () => {
    const { page } = opened;
    await typeTexts(page, ['x', '1', '1', '1', '1']);
    await page.click('#go');
    assert.equal(await failureShown(page), notANumber('x'));
    assert.deepEqual(await seriousViolations(page), []);
  });

  it('announces the result to screen readers', async () => {
    const { page } = opened;
    await typeTexts(page, cases[0][1]);
    await page.click('#go');
    // One of the page's live regions says the guide; the others speak for other things.
    assert.ok((await page.$$eval('[aria-live], [role=status]', (nodes) => nodes.map((node) => node.textContent)))
      .includes(cases[0][2].filter((line) => line !== '').join(' ')));
  });
});

describe('the decimal separator of the browser\'s locale', () => {
  for (const [locale, separator, good, bad] of [['de-DE', ',', '4500,0', '4500.0'], ['en-GB', '.', '4500.0', '4500,0'],
    ['en-US', '.', '4500.0', '4500,0']]) {
    it(`${locale}: "${good}" is read, "${bad}" is not`, async () => {
      const localBrowser = await launchBrowser({ locale });
      try {
        const { page } = await openReadyPage(localBrowser);
        assert.deepEqual(await page.evaluate(() => [navigator.languages[0],
          new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal').value]),
        [locale, separator], 'the browser runs in the locale asked for');
        // The separator is the locale's in either language; the lines are compared in German,
        // for the right, which a locale that drives on the left does not start with.
        if (await page.evaluate(() => document.documentElement.lang) === 'en') await page.click('#language-switch');
        if (await page.$eval('#kerb-left', (box) => box.checked)) await page.click('#kerb-left');
        await typeTexts(page, [good, '1800', '2700', '5500', '500']);
        await page.click('#go');
        assert.deepEqual((await shownResults(page))[0], cases[0][2]);
        await typeTexts(page, [bad, '1800', '2700', '5500', '500']);
        await page.click('#go');
        assert.equal(await failureShown(page), notANumber(bad));
        assert.equal((await shownResults(page)).length, 1);
      } finally {
        await localBrowser.close();
      }
    });
  }
});

describe('bad input', () => {
  let opened;
  before(async () => { opened = await openReadyPage(browser); });
  after(async () => { await opened.context.close(); });

  const texts = ['abc', ' ', '-', '1,2,3', '--1', '+-1', '1.', '12a', '0x10', 'NaN', 'inf', '1e5000', '１２', '½',
    '1 000', 'e5', '"; <b>', '<script>alert(1)</script>', '\'', '4500\u00a0', '😀', 'Ω'.repeat(300)];
  for (const [f, id] of fieldIds.entries()) {
    it(`in ${id}: the exact message for each text, nothing appended, the fields untouched`, async () => {
      const { page } = opened;
      for (const text of texts) {
        const typed = cases[0][1].slice();
        typed[f] = text;
        await paste(page, Object.fromEntries(fieldIds.map((id, i) => [id, typed[i]])));
        await page.click('#go');
        assert.equal(await failureShown(page), notANumber(text), JSON.stringify(text));
        assert.deepEqual(await shownResults(page), []);
        assert.deepEqual(await fieldTexts(page), typed);
      }
    });
  }

  it('a pasted megabyte is cut to the 32767 characters a field holds, named in full, in a box that keeps the page usable', async () => {
    const { page } = opened;
    const big = '7'.repeat(16000) + 'x' + '7'.repeat(984000);
    await typeTexts(page, cases[0][1]);
    await paste(page, { la: big });
    await page.click('#go');
    assert.equal(await failureShown(page), notANumber(big.slice(0, 32767)));
    const box = await (await page.$('#failure')).boundingBox();
    assert.ok(box.height < 400, `the error box is ${box.height} px high`);
    await page.click('#failure-close');
    assert.equal(await failureShown(page), null);
    await paste(page, { la: '2700' });
    await page.click('#go');
    assert.deepEqual((await shownResults(page))[0], cases[0][2]);
  });
});

describe('offline', { timeout: 60000 }, () => {
  it('once loaded, the page reloads and calculates with its server gone', async (t) => {
    // A server of its own, stopped: the worker, not a protocol's emulation, keeps the page.
    const ownServer = await servePage(pageFolder);
    const { context, page } = await openReadyPage(browser, { url: ownServer.url });
    // The worker takes the page over once it has cached everything.
    await waitUntil(page, () => navigator.serviceWorker.controller !== null, { timeout: 15000 });
    await ownServer.close();
    if (!await goOffline(page)) {
      t.diagnostic('this browser has no offline mode: only the stopped server keeps the page off the network');
    }
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    await typeTexts(page, cases[0][1]);
    await page.click('#go');
    assert.deepEqual((await shownResults(page))[0], cases[0][2]);
    await context.close();
  });

  it('can be installed: a manifest with the program\'s icon', async () => {
    const { context, page } = await openReadyPage(browser);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.name, 'Parkanleitung');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512' && icon.type === 'image/png'));
    for (const icon of manifest.icons) {
      assert.equal((await fetch(new URL(icon.src, server.url))).status, 200, icon.src);
    }
    await context.close();
  });
});

describe('the page\'s scripts', () => {
  it('one module loads them all, and none sets a global, with guides, drawings, an error and the switches used', async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context);
    // The names on the window before any script of the page runs, and a way to ask for
    // those added since.
    await page.evaluateOnNewDocument(() => {
      const before = new Set(Object.getOwnPropertyNames(globalThis));
      Object.defineProperty(globalThis, 'globalsAdded', {
        value: () => Object.getOwnPropertyNames(globalThis).filter((name) => !before.has(name) && name !== 'globalsAdded'),
      });
    });
    await page.goto(server.url);
    await page.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await page.$$eval('script', (scripts) => scripts.map((script) => [script.type, script.getAttribute('src')])),
      [['module', 'page.js']]);
    await typeTexts(page, cases[0][1]);
    await page.click('#go');
    await page.click('#kerb-left');
    await page.click('#language-switch');
    await page.click('.result .enlarge');
    await page.keyboard.press('Escape');
    // Leaving full screen takes the browser a moment; the focus is back on the button after it.
    await waitUntil(page, () => document.fullscreenElement === null && !document.querySelector('dialog[open]')
      && document.activeElement.classList.contains('enlarge'));
    await typeTexts(page, cases[6][1]);
    await page.click('#go');
    assert.equal(await failureShown(page), notANumber(''));
    assert.deepEqual(await page.evaluate(() => globalThis.globalsAdded()), []);
    await context.close();
  });
});

describe('screenshots', () => {
  for (const [name, width, height] of [['phone', 375, 800], ['desktop', 1280, 900]]) {
    it(`${name} (${width} px): two guides and an error box, nothing wider than the screen`, async () => {
      const { context, page, problems } = await openReadyPage(browser, { width, height });
      await typeTexts(page, cases[1][1]);
      await page.click('#go');
      await typeTexts(page, cases[0][1]);
      await page.click('#go');
      assert.equal(await scrollWidth(page), width);
      await mkdir(screenshots, { recursive: true });
      await page.screenshot({ path: join(screenshots, `${name}-de-${browserName}.png`), fullPage: true });
      await typeTexts(page, ['4500', '1800', '', '5500', '500']);
      await page.click('#go');
      assert.equal(await scrollWidth(page), width);
      await page.screenshot({ path: join(screenshots, `${name}-error-de-${browserName}.png`) });
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
