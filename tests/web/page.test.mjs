// The web page in a real browser, used as a person would: typing into the fields,
// clicking "Parkanleitung", reading the lines back.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { launchBrowser, servePage } from './browser.mjs';

const pageFolder = process.env.PARKANLEITUNG_WEB_PAGE;
const screenshots = process.env.PARKANLEITUNG_SCREENSHOTS;
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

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

async function openPage({ locale = 'de-DE', viewport = { width: 1280, height: 900 } } = {}) {
  const context = await browser.newContext({ locale, viewport });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(server.url);
  await page.locator('#go:enabled').waitFor();
  return { context, page, problems };
}

// Clears the fields and types the texts into them with the keyboard, moving on with Tab.
async function typeTexts(page, texts) {
  await page.locator('#L').focus();
  for (const [i, text] of texts.entries()) {
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Delete');
    await page.keyboard.type(text);
    if (i < texts.length - 1) await page.keyboard.press('Tab');
  }
}

async function fieldTexts(page) {
  return Promise.all(fieldIds.map((id) => page.locator(`#${id}`).inputValue()));
}

// The lines of every result shown, newest first.
async function shownResults(page) {
  return page.locator('.result .lines').evaluateAll((nodes) => nodes.map((node) => node.textContent.split('\n')));
}

async function failureShown(page) {
  return (await page.locator('#failure').isVisible()) ? page.locator('#failure-message').textContent() : null;
}

async function seriousViolations(page) {
  await page.addScriptTag({ path: axePath });
  const { violations } = await page.evaluate(() => globalThis.axe.run());
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

describe('a click on "Parkanleitung"', () => {
  let opened;
  before(async () => { opened = await openPage(); });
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

  it('a second click appends a second guide above the first', async () => {
    const { page } = opened;
    const count = (await shownResults(page)).length;
    await typeTexts(page, cases[0][1]);
    await page.locator('#go').click();
    await page.locator('#go').click();
    const results = await shownResults(page);
    assert.equal(results.length, count + 2);
    assert.deepEqual(results[0], cases[0][2]);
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
      await page.locator('#go').click();
      const drawing = page.locator('.result').first().locator('.drawing svg');
      if (!labels) {
        assert.equal(await drawing.count(), 0);
        continue;
      }
      assert.ok(await drawing.evaluate((svg) => svg.getBoundingClientRect().height > 100), 'the drawing is rendered');
      const shown = await drawing.evaluate((svg) => [...svg.querySelectorAll('text')].map((t) => t.textContent));
      for (const label of labels) assert.ok(shown.includes(label), label);
      const [space, offset, degrees] = labels.map((label) => label.match(/\d+/)[0]);
      const name = await page.locator('.result').first().locator('.drawing-view').getAttribute('aria-label');
      for (const figure of [offset, degrees]) assert.ok(name.includes(figure), `${figure} in "${name}"`);
      assert.ok(shown.some((label) => label.includes(space)));
    }
  });

  it('has no serious or critical accessibility violations, with results and the error box shown', async () => {
    const { page } = opened;
    await typeTexts(page, ['x', '1', '1', '1', '1']);
    await page.locator('#go').click();
    assert.equal(await failureShown(page), notANumber('x'));
    assert.deepEqual(await seriousViolations(page), []);
  });

  it('announces the result to screen readers', async () => {
    const { page } = opened;
    await typeTexts(page, cases[0][1]);
    await page.locator('#go').click();
    assert.equal(await page.locator('[aria-live] , [role=status]').first().textContent(),
      cases[0][2].filter((line) => line !== '').join(' '));
  });
});

describe('the decimal separator of the browser\'s locale', () => {
  for (const [locale, good, bad] of [['de-DE', '4500,0', '4500.0'], ['en-GB', '4500.0', '4500,0']]) {
    it(`${locale}: "${good}" is read, "${bad}" is not`, async () => {
      const { context, page } = await openPage({ locale });
      await typeTexts(page, [good, '1800', '2700', '5500', '500']);
      await page.locator('#go').click();
      assert.deepEqual((await shownResults(page))[0], cases[0][2]);
      await typeTexts(page, [bad, '1800', '2700', '5500', '500']);
      await page.locator('#go').click();
      assert.equal(await failureShown(page), notANumber(bad));
      assert.equal((await shownResults(page)).length, 1);
      await context.close();
    });
  }
});

describe('bad input', () => {
  let opened;
  before(async () => { opened = await openPage(); });
  after(async () => { await opened.context.close(); });

  const texts = ['abc', ' ', '-', '1,2,3', '--1', '+-1', '1.', '12a', '0x10', 'NaN', 'inf', '1e5000', '１２', '½',
    '1 000', 'e5', '"; <b>', '<script>alert(1)</script>', '\'', '4500\u00a0', '😀', 'Ω'.repeat(300)];
  for (const [f, id] of fieldIds.entries()) {
    it(`in ${id}: the exact message for each text, nothing appended, the fields untouched`, async () => {
      const { page } = opened;
      for (const text of texts) {
        const typed = cases[0][1].slice();
        typed[f] = text;
        for (const [i, id] of fieldIds.entries()) await page.locator(`#${id}`).fill(typed[i]);
        await page.locator('#go').click();
        assert.equal(await failureShown(page), notANumber(text), JSON.stringify(text));
        assert.deepEqual(await shownResults(page), []);
        assert.deepEqual(await fieldTexts(page), typed);
      }
    });
  }

  it('a pasted megabyte is named in full, in a box that keeps the page usable', async () => {
    const { page } = opened;
    const big = '7'.repeat(500000) + 'x' + '7'.repeat(500000);
    await typeTexts(page, cases[0][1]);
    await page.locator('#la').focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.insertText(big);
    await page.locator('#go').click();
    assert.equal(await failureShown(page), notANumber(big));
    const box = await page.locator('#failure').boundingBox();
    assert.ok(box.height < 400, `the error box is ${box.height} px high`);
    await page.locator('#failure-close').click();
    assert.equal(await failureShown(page), null);
    await page.locator('#la').fill('2700');
    await page.locator('#go').click();
    assert.deepEqual((await shownResults(page))[0], cases[0][2]);
  });
});

describe('offline', { timeout: 60000 }, () => {
  it('once loaded, the page reloads and calculates without the network', async () => {
    const { context, page } = await openPage();
    // The worker takes the page over once it has cached everything.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    await context.setOffline(true);
    await page.reload();
    await page.locator('#go:enabled').waitFor();
    await typeTexts(page, cases[0][1]);
    await page.locator('#go').click();
    assert.deepEqual((await shownResults(page))[0], cases[0][2]);
    await context.close();
  });

  it('can be installed: a manifest with the program\'s icon', async () => {
    const { context, page } = await openPage();
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.name, 'Parkanleitung');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512' && icon.type === 'image/png'));
    for (const icon of manifest.icons) {
      assert.equal((await page.request.get(new URL(icon.src, server.url).href)).status(), 200, icon.src);
    }
    await context.close();
  });
});

describe('screenshots', () => {
  for (const [name, viewport] of [['phone', { width: 375, height: 800 }], ['desktop', { width: 1280, height: 900 }]]) {
    it(`${name} (${viewport.width} px): two guides and an error box, nothing wider than the screen`, async () => {
      const { context, page, problems } = await openPage({ viewport });
      await typeTexts(page, cases[1][1]);
      await page.locator('#go').click();
      await typeTexts(page, cases[0][1]);
      await page.locator('#go').click();
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), viewport.width);
      await mkdir(screenshots, { recursive: true });
      await page.screenshot({ path: join(screenshots, `${name}.png`), fullPage: true });
      await typeTexts(page, ['4500', '1800', '', '5500', '500']);
      await page.locator('#go').click();
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), viewport.width);
      await page.screenshot({ path: join(screenshots, `${name}-error.png`) });
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
