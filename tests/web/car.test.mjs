// The page in the car, in the browser of this run: the step mode a guide opens (one
// phase at a time, full screen, Next by a tap on the lower half), its prompts spoken
// through a speechSynthesis that records them, the screen kept on by a wake lock that
// records it, the typical cars, the preset safety distance, and the left kerb for
// browsers whose language drives on the left. The count of the turn by emulated
// sensors is chromium's (sensor.test.mjs).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { goBack, waitUntil } from './browser.mjs';
import { calculate, openSteps, openWithStubs, stepMode } from './in_the_car.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const typical = ['4500', '1800', '2700', '5500', '500'];
const ids = ['L', 'B', 'la', 'R', 'd'];

const open = openWithStubs;

// Waits until the sensors have been looked for (a note in step 2 says what was found).
const sensorsSettled = (page) => waitUntil(page, () => document.querySelectorAll('#step-notes li').length > 0
  && [...document.querySelectorAll('#step-notes li')].some((note) => /Drehsensor|rotation sensor/.test(note.textContent)),
{ timeout: 10000 });

const steps = {
  de: [
    ['Schritt 1 von 3', 'Lenkrad gerade',
      'Fahren Sie gerade, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht, und halten Sie dort an.'],
    ['Schritt 2 von 3', 'Lenkrad ganz nach rechts',
      'Schlagen Sie ganz nach rechts ein und setzen Sie zurück, bis sich Ihr Auto um 45,2 Grad gedreht hat.'],
    ['Schritt 3 von 3', 'Lenkrad ganz nach links',
      'Schlagen Sie ganz nach links ein und setzen Sie weiter zurück, bis Ihr Auto parallel zur Straße steht; dann halten Sie an.'],
  ],
  enLeft: [
    ['Step 1 of 3', 'Steering wheel straight',
      'Drive straight on until your rear is 891 mm behind the rear of the car on your left, and stop there.'],
    ['Step 2 of 3', 'Steering wheel all the way to the left',
      'Turn the wheel all the way to the left and reverse until your car has turned by 45.2 degrees.'],
    ['Step 3 of 3', 'Steering wheel all the way to the right',
      'Turn the wheel all the way to the right and keep reversing until your car is parallel to the road; then stop.'],
  ],
};
const shown = (state) => [state.title, state.steering, state.text];

describe('the step mode', () => {
  it('a button on each guide with three steps opens it over the whole screen, the page behind out of reach', async () => {
    const page = await open();
    await calculate(page, ['4500', '1800', '2700', '-5500', '500']);
    assert.equal(await page.$('.result .step-open'), null, 'an impossible car has no steps');
    await calculate(page, typical);
    await openSteps(page);
    // The viewport is the phone's, or the whole screen where the browser lets the mode fill it.
    const [box, viewport, inert, focused] = await page.evaluate(() => {
      const { left, top, width, height } = document.getElementById('step-mode').getBoundingClientRect();
      return [[left, top, width, height], [0, 0, innerWidth, innerHeight], document.querySelector('main').inert,
        document.activeElement.id];
    });
    assert.deepEqual(box, viewport);
    assert.deepEqual([inert, focused], [true, 'step-next']);
    await page.done();
  });

  for (const [width, height] of [[360, 740], [740, 360]]) {
    it(`at ${width} × ${height}: the words in type of 28 px or more, Back and Next 64 px high or more`, async () => {
      const page = await open({ width, height });
      await calculate(page, typical);
      await openSteps(page);
      const sizes = await page.evaluate(() => {
        const px = (id) => parseFloat(getComputedStyle(document.getElementById(id)).fontSize);
        const high = (id) => document.getElementById(id).getBoundingClientRect().height;
        return { steering: px('step-steering'), text: px('step-text'), back: high('step-back'), next: high('step-next') };
      });
      assert.ok(sizes.steering >= 28 && sizes.text >= 28, JSON.stringify(sizes));
      assert.ok(sizes.back >= 64 && sizes.next >= 64, JSON.stringify(sizes));
      await page.done();
    });
  }

  it('one phase at a time with its picture and steering: Next, the lower half as Next, Back, Escape', async () => {
    const page = await open();
    await calculate(page, typical);
    await openSteps(page);
    let state = await stepMode(page);
    assert.deepEqual(shown(state), steps.de[0]);
    assert.deepEqual([state.picture, state.back, state.next], ['1', false, 'Weiter']);
    // A tap on the upper half does nothing; one on the lower half, off the controls, is Next.
    await page.mouse.click(180, 250);
    assert.deepEqual(shown(await stepMode(page)), steps.de[0]);
    const target = await page.evaluate(() => document.elementFromPoint(180, 560).closest('button, input, select, label'));
    assert.equal(target, null, 'the point tapped is on no control');
    await page.mouse.click(180, 560);
    state = await stepMode(page);
    assert.deepEqual(shown(state), steps.de[1]);
    assert.deepEqual([state.picture, state.back], ['2', true]);
    await page.click('#step-next');
    state = await stepMode(page);
    assert.deepEqual(shown(state), steps.de[2]);
    assert.deepEqual([state.picture, state.next], ['3', 'Fertig']);
    await page.click('#step-back');
    assert.deepEqual(shown(await stepMode(page)), steps.de[1]);
    // Escape closes; a browser that gave the full screen may keep the first Escape to
    // leave it (firefox-esr), and the next one closes.
    const fullScreen = await page.evaluate(() => document.fullscreenElement !== null);
    await page.keyboard.press('Escape');
    if (fullScreen && await stepMode(page)) {
      await waitUntil(page, () => document.fullscreenElement === null);
      await page.keyboard.press('Escape');
    }
    assert.equal(await stepMode(page), null);
    assert.deepEqual(await page.evaluate(() => [document.activeElement.className, document.querySelector('main').inert]),
      ['step-open', false]);
    // Done after step 3 closes it as well.
    await openSteps(page);
    for (let i = 0; i < 3; ++i) await page.click('#step-next');
    assert.equal(await stepMode(page), null);
    await page.done();
  });

  it('without a sensor it works by taps alone and says so; the back button closes it', async () => {
    const page = await open();
    await calculate(page, typical);
    await openSteps(page);
    await page.click('#step-next');
    await sensorsSettled(page);
    const state = await stepMode(page);
    assert.deepEqual([state.next, state.dial], ['Weiter', false]);
    assert.ok(state.notes.includes('Kein Drehsensor: Schätzen Sie den Winkel nach Sicht und tippen Sie weiter.'),
      JSON.stringify(state.notes));
    await goBack(page);
    await waitUntil(page, () => document.getElementById('step-mode').hidden);
    await page.done();
  });

  it('in English for the left kerb, the steps are the left kerb\'s in English', async () => {
    const page = await open();
    await page.click('#language-switch');
    await page.click('#kerb-left');
    await calculate(page, typical);
    await openSteps(page);
    for (const [i, step] of steps.enLeft.entries()) {
      const state = await stepMode(page);
      assert.deepEqual(shown(state), step);
      assert.equal(state.next, i === 2 ? 'Done' : 'Next');
      if (i < 2) await page.click('#step-next');
    }
    await page.done();
  });

  it('has no serious or critical accessibility violations while open', async () => {
    const page = await open();
    await calculate(page, typical);
    await openSteps(page);
    await page.click('#step-next');
    await page.evaluate(axeSource);
    const { violations } = await page.evaluate(() => globalThis.axe.run());
    assert.deepEqual(violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), []);
    await page.done();
  });
});

describe('spoken prompts', () => {
  const said = (page) => page.evaluate(() => globalThis.said);

  it('each step in a voice of the page\'s language; the switch stops them and is remembered', async () => {
    const page = await open();
    await calculate(page, typical);
    await openSteps(page);
    await waitUntil(page, () => globalThis.said.length > 0);
    await page.click('#step-next');
    assert.deepEqual(await said(page), [
      ['Schritt 1: Fahren Sie gerade, bis Ihr Heck 891 Millimeter hinter dem Heck des Fahrzeugs rechts von Ihnen steht, '
        + 'und halten Sie dort an.', 'de-DE'],
      ['Schritt 2: Schlagen Sie ganz nach rechts ein und setzen Sie zurück, bis sich Ihr Auto um 45,2 Grad gedreht hat.',
        'de-DE'],
    ]);
    await page.click('#step-speech');
    await page.click('#step-next');
    assert.equal((await said(page)).length, 2, 'nothing said with the switch off');
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    await calculate(page, typical);
    await openSteps(page);
    assert.equal(await page.$eval('#step-speech', (input) => input.checked), false);
    await page.click('#step-next');
    assert.deepEqual(await said(page), []);
    await page.done();
  });

  it('in English, an English voice', async () => {
    const page = await open();
    await page.click('#language-switch');
    await calculate(page, typical);
    await openSteps(page);
    await waitUntil(page, () => globalThis.said.length > 0);
    assert.deepEqual(await said(page), [['Step 1: Drive straight on until your rear is 891 millimetres behind the rear of '
      + 'the car on your right, and stop there.', 'en-GB']]);
    await page.done();
  });

  it('no voice for the language: silent, with a note', async () => {
    const page = await open({ voices: ['fr-FR'] });
    await calculate(page, typical);
    await openSteps(page);
    const note = 'Keine deutsche Stimme installiert: Die Ansagen bleiben stumm, alles steht auf dem Bildschirm.';
    await waitUntil(page, (text) => document.getElementById('step-notes').textContent.includes(text), {}, note);
    await page.click('#step-next');
    assert.deepEqual(await said(page), []);
    await page.done();
  });
});

describe('the screen kept on', () => {
  const note = 'Der Bildschirm kann sich abschalten: Dieser Browser kann ihn nicht anlassen.';
  const notes = (page) => page.$$eval('#step-notes li', (items) => items.map((item) => item.textContent));

  it('a screen wake lock while open, released on closing, taken again when the page shows again', async () => {
    const page = await open();
    await calculate(page, typical);
    await openSteps(page);
    await waitUntil(page, () => globalThis.wakeLocks.length > 0);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.deepEqual(await page.evaluate(() => globalThis.wakeLocks), ['request screen']);
    assert.ok(!(await notes(page)).includes(note));
    await page.click('#step-close');
    await waitUntil(page, () => globalThis.wakeLocks.includes('release'));
    await openSteps(page);
    await waitUntil(page, () => globalThis.wakeLocks.at(-1) === 'request screen');
    // The browser lets the lock go while the page is hidden.
    await page.evaluate(() => {
      globalThis.wakeLocks.length = 0;
      globalThis.lastLock.released = true;
      for (const state of ['hidden', 'visible']) {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
        document.dispatchEvent(new Event('visibilitychange'));
      }
    });
    await waitUntil(page, () => globalThis.wakeLocks.length > 0);
    assert.deepEqual(await page.evaluate(() => globalThis.wakeLocks), ['request screen']);
    await page.done();
  });

  for (const wakeLock of ['missing', 'refused']) {
    it(`a wake lock ${wakeLock}: said in the step mode`, async () => {
      const page = await open({ wakeLock });
      await calculate(page, typical);
      await openSteps(page);
      await waitUntil(page, (text) => document.getElementById('step-notes').textContent.includes(text), {}, note);
      await page.done();
    });
  }
});

// Length, width, wheelbase and turning circle of each class, as the page offers them.
const classes = [
  ['Kleinwagen', 'Small car', '4050', '1750', '2550', '10600'],
  ['Kompaktklasse', 'Compact car', '4350', '1800', '2650', '11000'],
  ['Mittelklasse', 'Mid-size car', '4750', '1840', '2830', '11600'],
  ['Oberklasse', 'Full-size car', '5200', '1950', '3100', '12400'],
  ['SUV', 'SUV', '4550', '1850', '2680', '11500'],
  ['Kleintransporter', 'Small van', '5000', '1930', '3050', '12000'],
];

describe('typical cars and the preset distance', () => {
  const fields = (page) => page.evaluate((list) => list.map((id) => document.getElementById(id).value), ids);

  it('each class fills all five numbers, the turning figure as chosen, labelled as typical; each gives a guide', async () => {
    const page = await open({ width: 1280, height: 900 });
    assert.deepEqual(await page.$$eval('#typical-car option', (options) => options.map((o) => o.textContent)),
      ['– Klasse wählen –', ...classes.map(([german]) => german)]);
    assert.equal(await page.$eval('#typical-caption', (caption) => caption.textContent),
      'Typische Werte der Klasse, kein bestimmtes Modell: Prüfen Sie sie an den Papieren Ihres Autos. Länge und Breite '
      + 'stehen in der Zulassungsbescheinigung Teil I (Felder 18 und 19), Radstand und Wendekreis im Datenblatt.');
    for (const [i, [name, , L, B, la, circle]] of classes.entries()) {
      await page.select('#typical-car', String(i));
      assert.deepEqual(await fields(page), [L, B, la, String(Number(circle) / 2), '500'], name);
      await page.click('#go');
      assert.equal(await page.$$eval('.result:first-child .lines', (n) => n[0].textContent.split('\n').length), 7, name);
    }
    await page.click('input[name="turning"][value="circle"]');
    await page.select('#typical-car', '0');
    assert.deepEqual(await fields(page), classes[0].slice(2, 6).concat('500'));
    await page.click('#language-switch');
    assert.deepEqual(await page.$$eval('#typical-car option', (options) => options.map((o) => o.textContent)),
      ['– choose a class –', ...classes.map(([, english]) => english)]);
    assert.match(await page.$eval('#typical-caption', (caption) => caption.textContent), /^Typical values of the class/);
    await page.done();
  });

  it('a first visit starts at 500 mm, said as such; the distance typed is kept after a reload', async () => {
    const page = await open();
    const preset = () => page.evaluate(() => {
      const note = document.getElementById('d-preset');
      return [document.getElementById('d').value, note.hidden ? null : note.textContent,
        document.getElementById('d').getAttribute('aria-describedby').split(' ').includes('d-preset')];
    });
    assert.deepEqual(await preset(), ['500', 'Voreingestellt: 500 mm, ein üblicher Abstand. Ändern Sie ihn nach Bedarf.', true]);
    await page.click('#d', { count: 3 });
    await page.keyboard.type('350');
    assert.deepEqual((await preset()).slice(0, 2), ['350', null]);
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual((await preset()).slice(0, 2), ['350', null]);
    await page.done();
  });
});

describe('the side of the road a browser starts with', () => {
  for (const [locale, side] of [['en-GB', 'left'], ['ja-JP', 'left'], ['en-US', 'right'], ['de-DE', 'right']]) {
    it(`${locale}: parks on the ${side}${side === 'left' ? ', the switch still rules and is remembered' : ''}`, async () => {
      const page = await open({ locale });
      assert.equal(await page.$eval('#kerb-left', (box) => box.checked), side === 'left');
      await calculate(page, typical);
      const line = () => page.$eval('.result .lines', (lines) => lines.textContent.split('\n')[2]);
      assert.match(await line(), side === 'left' ? /(left|links)/ : /(right|rechts)/);
      if (side === 'left') {
        await page.click('#kerb-left');
        await page.reload();
        await page.waitForSelector('#go[aria-busy="false"]');
        assert.equal(await page.$eval('#kerb-left', (box) => box.checked), false);
      }
      await page.done();
    });
  }
});
