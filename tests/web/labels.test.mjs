// No label of the drawing clipped or covered, in the fonts this browser has: every
// label's box inside the picture, off the poses' numbered markers and the other
// labels, painted above the moving car, and each parked car named on itself; in the
// three phases' poses and the end pose, at the widths of phones, a tablet and a
// desktop, for the worked example and five typical cars, in both languages and for
// either side of the road.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserName } from './browser.mjs';
import { servedPage, tap, typicalCars, visit, workedExample } from './visits.mjs';

const cars = { 'worked example': workedExample, ...typicalCars };

const served = servedPage({ locale: 'de-DE', reducedMotion: true });

// What is wrong with the newest drawing's labels in each pose, as "pose: fault".
const faultsInEachPose = (page) => page.evaluate(() => {
  const figure = document.querySelector('.result .drawing');
  const svg = figure.querySelector('svg');
  const picture = svg.viewBox.baseVal;
  // Browsers give the glyphs' boxes in whole pixels: they may touch by one.
  const tolerance = 1;
  const faultsNow = () => {
    const number = (node, name) => Number(node.getAttribute(name));
    const markers = [...svg.children].filter((node) => node.tagName === 'circle' && node.getAttribute('fill') === '#ffffff')
      .map((node) => ({ x: number(node, 'cx'), y: number(node, 'cy'), r: number(node, 'r') }));
    const labels = [...svg.children].filter((node) => node.tagName === 'text'
      && !markers.some((m) => Math.abs(m.x - Number(node.getAttribute('x'))) < 0.01 && node.textContent.length === 1))
      .map((node) => ({ node, text: node.textContent, box: node.getBBox() }));
    const faults = [];
    const right = (b) => b.x + b.width;
    const bottom = (b) => b.y + b.height;
    const overlap = (a, b) => Math.min(right(a), right(b)) - Math.max(a.x, b.x) > tolerance
      && Math.min(bottom(a), bottom(b)) - Math.max(a.y, b.y) > tolerance;
    const moving = svg.querySelector('.moving-car');
    for (const [i, { node, text, box }] of labels.entries()) {
      if (box.x < -tolerance || box.y < -tolerance || right(box) > picture.width + tolerance
        || bottom(box) > picture.height + tolerance) faults.push(`"${text}" cut off`);
      for (const m of markers) {
        const dx = m.x - Math.min(Math.max(m.x, box.x), right(box));
        const dy = m.y - Math.min(Math.max(m.y, box.y), bottom(box));
        if (Math.hypot(dx, dy) < m.r - tolerance) faults.push(`"${text}" on marker ${m.x},${m.y}`);
      }
      for (const other of labels.slice(i + 1)) {
        if (overlap(box, other.box)) faults.push(`"${text}" on "${other.text}"`);
      }
      const above = moving.compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING;
      if (!above) faults.push(`"${text}" under the car`);
    }
    for (const car of svg.querySelectorAll(':scope > rect[fill="#adb5bd"]')) {
      const x = Math.max(Number(car.getAttribute('x')), 0);
      const shown = { x, y: Number(car.getAttribute('y')), height: Number(car.getAttribute('height')),
        width: Math.min(Number(car.getAttribute('x')) + Number(car.getAttribute('width')), picture.width) - x };
      const named = labels.some(({ box }) => box.x >= shown.x - tolerance && right(box) <= right(shown) + tolerance
        && box.y >= shown.y - tolerance && bottom(box) <= bottom(shown) + tolerance);
      if (!named) faults.push(`the parked car at ${shown.x.toFixed(0)} unnamed`);
    }
    return faults;
  };
  const faults = [];
  const steps = figure.querySelectorAll('.step');
  for (const [i, step] of [...steps].entries()) {
    step.click();
    faults.push(...faultsNow().map((fault) => `phase ${i + 1}: ${fault}`));
  }
  const slider = figure.querySelector('.scrub');
  slider.value = slider.max;
  slider.dispatchEvent(new Event('input'));
  faults.push(...faultsNow().map((fault) => `end: ${fault}`));
  return faults;
});

// Sets the language and the side by their switches.
async function switchTo(page, language, kerb) {
  if (await page.evaluate(() => document.documentElement.lang) !== language) await page.click('#language-switch');
  if (await page.$eval('#kerb-left', (box) => box.checked) !== (kerb === 'left')) await page.click('#kerb-left');
}

describe(`the drawing's labels (${browserName})`, () => {
  for (const width of [320, 360, 390, 430, 768, 1280]) {
    it(`${width} px: inside the picture, clear of the markers and each other, each parked car named on itself`,
      async () => {
        const { page, problems, context } = await visit(served.browser, served.server.url, { width, height: 800 });
        const faults = [];
        for (const [name, texts] of Object.entries(cars)) {
          await page.evaluate(() => document.getElementById('history-clear').click());
          await tap(page, texts);
          for (const language of ['de', 'en']) {
            for (const kerb of ['right', 'left']) {
              await switchTo(page, language, kerb);
              faults.push(...(await faultsInEachPose(page)).map((fault) => `${name}, ${language}, ${kerb}, ${fault}`));
            }
          }
        }
        assert.deepEqual(faults, []);
        assert.deepEqual(problems, []);
        await context.close();
      });
  }
});
