// The phone's count of the turn in the step mode, in chromium with emulated sensors
// (the protocol's Emulation.setSensorOverride* and DeviceOrientation overrides): a
// rotation of 45.2° in 4 s says "Jetzt gegenlenken" with a tone at the exact angle
// and "Gerade – anhalten" back at straight; a rotation the other way, a jump, no
// sensor, permission refused, the drift; and the screenshots of the step mode.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { waitUntil } from './browser.mjs';
import { calculate, openSteps, openWithStubs, stepMode } from './in_the_car.mjs';

const screenshots = process.env.PARKANLEITUNG_SCREENSHOTS;
const typical = ['4500', '1800', '2700', '5500', '500'];
// The typical car's exact angle, the core's alphaDegrees, and the rate that turns by
// 45.2° in 4 s.
const kTarget = Number('45.2111397789680539289');
const kRate = 45.2 / 4;
const perSecond = (degrees) => degrees / (180 / Math.PI);
// A frame or so late under the other tests' load, never early.
const kLate = 150;

// Records the gyroscope's readings as the page's sensor gets them: [timestamp, z].
function spyOnGyroscope() {
  globalThis.gyroscopeReadings = [];
  const Real = globalThis.Gyroscope;
  globalThis.Gyroscope = class extends Real {
    constructor(options) {
      super(options);
      this.addEventListener('reading', () => globalThis.gyroscopeReadings.push([this.timestamp, this.z]));
    }
  };
}

// A phone lying flat, its gyroscope and gravity sensor emulated (none with sensors
// "none"; sensors "orientation": device orientation events alone), the step mode open
// on the typical car at step 2, the sensors looked for; setUp a script's source run
// before the page's, view what else openWithStubs takes. Returns the page and what
// sets the readings: rotation(°/s about the vertical), gravity(x, y, z), orientation(alpha).
async function atStepTwo({ sensors = 'motion', setUp, ...view } = {}) {
  const page = await openWithStubs({ ...view, setUp: `(${spyOnGyroscope})();\n${setUp ?? ''}` });
  const cdp = await page.createCDPSession();
  for (const type of ['gyroscope', 'gravity', 'accelerometer']) {
    await cdp.send('Emulation.setSensorOverrideEnabled',
      { enabled: true, type, metadata: { available: sensors === 'motion' } });
  }
  const set = (type, xyz) => cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz } });
  const feed = {
    rotation: (degrees) => set('gyroscope', { x: 0, y: 0, z: perSecond(degrees) }),
    gravity: (x, y, z) => set('gravity', { x, y, z }),
    orientation: (alpha) => cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha, beta: 0, gamma: 0 }),
  };
  if (sensors === 'motion') {
    await feed.rotation(0);
    await feed.gravity(0, 0, 9.8);
  }
  if (sensors === 'orientation') await feed.orientation(0);
  await calculate(page, typical);
  await openSteps(page);
  await page.click('#step-next');
  await waitUntil(page, () => document.querySelectorAll('#step-notes li').length > 0, { timeout: 10000 });
  return { page, feed };
}

// The driver taps "Jetzt einschlagen" after the car stood still for restMs.
async function tap(page, restMs = 1200) {
  await new Promise((resolve) => setTimeout(resolve, restMs));
  await page.click('#step-next');
}

const saidAt = (page) => page.evaluate(() => globalThis.saidAt);
const waitToSay = (page, text, timeout = 15000) => waitUntil(page,
  (t) => globalThis.saidAt.find((said) => said.text === t), { timeout }, text);
// The time of the first gyroscope reading at a rate, and that rate in °/s.
const firstReadingAt = (page, degrees) => page.evaluate((z) => {
  const [at, read] = globalThis.gyroscopeReadings.find(([, reading]) => Math.abs(reading - z) < 0.01);
  return [at, read * (180 / Math.PI)];
}, perSecond(degrees));

describe('the phone counts the turn (chromium, emulated sensors)', () => {
  it('45.2° in 4 s: "Jetzt gegenlenken" with a tone at the exact angle, then straight again "Gerade – anhalten"', async () => {
    const { page, feed } = await atStepTwo();
    let state = await stepMode(page);
    assert.deepEqual([state.next, state.dial], ['Jetzt einschlagen', true]);
    assert.ok(state.notes.includes('Legen Sie das Handy fest ab und tippen Sie „Jetzt einschlagen“, wenn das Auto steht: '
      + 'Das Handy zählt dann die Drehung.'), JSON.stringify(state.notes));
    await tap(page);
    await waitToSay(page, 'Jetzt einschlagen: Lenkrad ganz nach rechts.');
    assert.ok((await stepMode(page)).notes.includes('Drift des Sensors ausgeglichen: 0°/s.'));
    await feed.rotation(kRate);
    const counterSteer = await waitToSay(page, 'Jetzt gegenlenken: Lenkrad ganz nach links.');
    const [turningFrom, rate] = await firstReadingAt(page, kRate);
    const late = counterSteer.at - (turningFrom + (kTarget / rate) * 1000);
    assert.ok(late >= 0 && late < kLate, `said ${late.toFixed(0)} ms after the angle, ${counterSteer.at - turningFrom} ms in`);
    assert.ok(counterSteer.turned >= kTarget && counterSteer.turned < kTarget + (rate * kLate) / 1000, `at ${counterSteer.turned}`);
    assert.equal((await page.evaluate(() => globalThis.tones)).filter((t) => t >= counterSteer.at - 1).length, 2);
    state = await stepMode(page);
    assert.deepEqual([state.title, state.steering, state.prompt, state.dial],
      ['Schritt 3 von 3', 'Lenkrad ganz nach links', 'Jetzt gegenlenken', true]);
    // Counter-steering, the car turns back; the count goes on from step 2.
    await feed.rotation(-kRate);
    const straight = await waitToSay(page, 'Gerade – anhalten.');
    await feed.rotation(0);
    assert.ok(straight.turned <= 0.5 && straight.turned > 0.5 - (kRate * kLate) / 1000, `at ${straight.turned}`);
    assert.equal((await stepMode(page)).prompt, 'Gerade – anhalten');
    assert.equal((await page.evaluate(() => globalThis.tones)).filter((t) => t >= straight.at - 1).length, 2);
    await page.done();
  });

  it('a lead of 1 s, chosen and remembered: "Jetzt gegenlenken" a second early at the rate turned', async () => {
    const { page, feed } = await atStepTwo();
    assert.equal(await page.$eval('#step-lead', (lead) => lead.selectedOptions[0].textContent), 'kein');
    await page.select('#step-lead', '1');
    await tap(page);
    await feed.rotation(kRate);
    const counterSteer = await waitToSay(page, 'Jetzt gegenlenken: Lenkrad ganz nach links.');
    const [turningFrom, rate] = await firstReadingAt(page, kRate);
    const late = counterSteer.at - (turningFrom + (kTarget / rate - 1) * 1000);
    assert.ok(late >= 0 && late < kLate, `said ${late.toFixed(0)} ms after a second before the angle`);
    await feed.rotation(0);
    assert.equal(await page.evaluate(() => localStorage.getItem('parkanleitung.lead')), '1');
    await page.done();
  });

  // The car turns counterclockwise into a space on the right, clockwise into one on the left.
  for (const [kerb, wrongRate, wrongWay] of [
    ['right', -kRate, 'Falsche Richtung: Lenkrad ganz nach rechts und rückwärts fahren!'],
    ['left', kRate, 'Falsche Richtung: Lenkrad ganz nach links und rückwärts fahren!'],
  ]) {
    it(`parking on the ${kerb}, the other way: "Falsche Richtung" at once, and no counter-steering`, async () => {
      const { page, feed } = await atStepTwo({ setUp: `localStorage.setItem('parkanleitung.kerb', '${kerb}');` });
      await tap(page);
      await feed.rotation(wrongRate);
      const wrong = await waitToSay(page, wrongWay);
      const [turningFrom, rate] = await firstReadingAt(page, wrongRate);
      assert.ok(wrong.at - turningFrom < (1 / Math.abs(rate)) * 1000 + kLate, `said after ${wrong.at - turningFrom} ms`);
      assert.ok(wrong.turned < -1 && wrong.turned > -1 - (kRate * kLate) / 1000, `at ${wrong.turned}`);
      await feed.rotation(0);
      const state = await stepMode(page);
      assert.deepEqual([state.title, state.prompt], ['Schritt 2 von 3', wrongWay]);
      await page.done();
    });
  }

  it('a jump, the phone lifted during the turn: the count is unreliable, and nothing more is said', async () => {
    const { page, feed } = await atStepTwo();
    await tap(page);
    await feed.rotation(kRate);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await feed.gravity(0, 9.8 * Math.sin(0.7), 9.8 * Math.cos(0.7));
    const note = 'Zählung unzuverlässig: Das Handy hat sich bewegt. Schätzen Sie den Winkel nach Sicht und tippen Sie weiter.';
    await waitToSay(page, note);
    await new Promise((resolve) => setTimeout(resolve, 4000));
    assert.ok(!(await saidAt(page)).some((said) => /gegenlenken/.test(said.text)), 'no counter-steering after the jump');
    const state = await stepMode(page);
    assert.ok(state.notes.includes(note));
    assert.equal(await page.$eval('#dial-turned', (count) => count.textContent), '–');
    await page.done();
  });

  // A browser that asks, as iOS Safari does, and is refused; and one whose sensors are refused.
  const refused = () => {
    delete globalThis.Gyroscope;
    DeviceOrientationEvent.requestPermission = async () => 'denied';
  };
  for (const [name, options, note] of [
    ['no sensor', { sensors: 'none' }, 'Kein Drehsensor: Schätzen Sie den Winkel nach Sicht und tippen Sie weiter.'],
    ['the sensors\' permission refused', { permissions: [] },
      'Kein Zugriff auf den Drehsensor: Schätzen Sie den Winkel nach Sicht und tippen Sie weiter.'],
    ['the orientation\'s permission refused when asked', { sensors: 'none', setUp: `(${refused})();` },
      'Kein Zugriff auf den Drehsensor: Schätzen Sie den Winkel nach Sicht und tippen Sie weiter.'],
  ]) {
    it(`${name}: taps alone, and says so`, async () => {
      const { page } = await atStepTwo(options);
      await waitUntil(page, (text) => document.getElementById('step-notes').textContent.includes(text), {}, note);
      let state = await stepMode(page);
      assert.deepEqual([state.next, state.dial], ['Weiter', false]);
      await page.click('#step-next');
      state = await stepMode(page);
      assert.deepEqual([state.title, state.dial], ['Schritt 3 von 3', false]);
      await page.done();
    });
  }

  it('device orientation events alone: "Jetzt gegenlenken" at the exact angle, not before', async () => {
    const { page, feed } = await atStepTwo({ sensors: 'orientation' });
    assert.equal((await stepMode(page)).next, 'Jetzt einschlagen');
    await tap(page);
    // 45.2° in 4 s, in steps of 0.2°.
    for (let step = 1; step <= 226; ++step) {
      await feed.orientation(step * 0.2);
      await new Promise((resolve) => setTimeout(resolve, 4000 / 226 - 5));
    }
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.ok(!(await saidAt(page)).some((said) => /gegenlenken/.test(said.text)), 'not yet at 45.2°, short of 45.21°');
    await feed.orientation(45.3);
    const counterSteer = await waitToSay(page, 'Jetzt gegenlenken: Lenkrad ganz nach links.');
    assert.ok(Math.abs(counterSteer.turned - 45.3) < 1e-6, `at ${counterSteer.turned}`);
    await page.done();
  });

  it('a drift of 0.5°/s measured while the car stands is taken off and said; tapped at once, the count is said to be unbalanced', async () => {
    const { page, feed } = await atStepTwo();
    // Longer than the still moment measured, so that all of it drifts.
    await feed.rotation(0.5);
    await tap(page, 3500);
    await waitUntil(page, () => /Drift/.test(document.getElementById('step-notes').textContent));
    assert.ok((await stepMode(page)).notes.includes('Drift des Sensors ausgeglichen: 0,5°/s.'), JSON.stringify((await stepMode(page)).notes));
    await page.done();
    const again = await atStepTwo();
    await again.feed.rotation(3);
    await tap(again.page, 1200);
    assert.ok((await stepMode(again.page)).notes.includes('Nicht abgeglichen, weil das Auto vor dem Einschlagen nicht '
      + 'still stand: Die Zählung kann um einige Grad abweichen.'));
    await again.page.done();
  });
});

describe('screenshots of the step mode, counting', () => {
  for (const [width, height] of [[360, 740], [740, 360], [430, 932], [932, 430]]) {
    for (const [lang, kerb] of [['de', 'right'], ['en', 'left']]) {
      it(`${width} × ${height}, ${lang}, parking on the ${kerb}: nothing wider than the screen`, async () => {
        const setUp = ({ english, left }) => {
          localStorage.setItem('parkanleitung.language', english ? 'en' : 'de');
          localStorage.setItem('parkanleitung.kerb', left ? 'left' : 'right');
        };
        const { page, feed } = await atStepTwo({ width, height,
          setUp: `(${setUp})(${JSON.stringify({ english: lang === 'en', left: kerb === 'left' })})` });
        await tap(page);
        await feed.rotation(kerb === 'left' ? -kRate : kRate);
        await waitUntil(page, () => Number(document.getElementById('step-mode').dataset.turned) > 20);
        await feed.rotation(0);
        assert.equal(await page.evaluate(() => document.getElementById('step-mode').scrollWidth), width);
        await mkdir(screenshots, { recursive: true });
        await page.screenshot({ path: join(screenshots, `step-mode-${width}x${height}-${lang}-${kerb}-chromium.png`) });
        await page.done();
      });
    }
  }
});
