// The page's budgets in Debian's chromium (headless; firefox with PARKANLEITUNG_BROWSER):
// every file of the page after gzip (≤ 400 KB), opening the page to its first result
// with its drawing (≤ 1 s), the first click's calculation in a fresh page (≤ 5 ms),
// one click's work in the core (the calculation alone, and with the drawing and its
// poses: ≤ 5 ms median), and the animation's frames a second with the CPU throttled
// 4× (≥ 50).
// Run after ./dev web or ./dev test (the page in build/web, npm ci in tests/web):
//   node bench/web_bench.mjs [ROUNDS]
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { browserName, launchBrowser, openPage, servePage, waitUntil } from '../tests/web/browser.mjs';

const folder = process.env.PARKANLEITUNG_WEB_PAGE ?? new URL('../build/web/', import.meta.url).pathname;
const rounds = Number(process.argv[2] ?? 10);
const car = ['4500', '1800', '2700', '5500', '500'];
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function filesOf(dir) {
  const entries = await readdir(dir, { withFileTypes: true });
  const nested = await Promise.all(entries.map((e) => (e.isDirectory() ? filesOf(join(dir, e.name)) : [join(dir, e.name)])));
  return nested.flat();
}

let total = 0;
for (const file of await filesOf(folder)) total += gzipSync(await readFile(file), { level: 9 }).length;
console.log(`the page after gzip -9, every file: ${(total / 1000).toFixed(1)} KB (budget 400 KB)`);

const server = await servePage(folder);
const browser = await launchBrowser({ locale: 'de-DE' });
try {
  const firstResult = [];
  for (let i = 0; i < rounds; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context);
    await page.evaluateOnNewDocument((texts) => {
      const poll = () => {
        const button = document.getElementById('go');
        if (!button || button.getAttribute('aria-busy') !== 'false') {
          requestAnimationFrame(poll);
          return;
        }
        ['L', 'B', 'la', 'R', 'd'].forEach((id, j) => { document.getElementById(id).value = texts[j]; });
        button.click();
        globalThis.firstResult = document.querySelector('.result .drawing svg') ? performance.now() : NaN;
      };
      requestAnimationFrame(poll);
    }, car);
    await page.goto(server.url);
    await waitUntil(page, () => globalThis.firstResult !== undefined);
    firstResult.push(await page.evaluate(() => globalThis.firstResult));
    await context.close();
  }
  console.log(`opening the page to its first result with its drawing: median ${median(firstResult).toFixed(0)} ms, `
    + `max ${Math.max(...firstResult).toFixed(0)} ms over ${rounds} rounds (budget 1000 ms)`);

  // The first click of a page's core, which pays for what the core sets up on first
  // use, in a fresh page each round.
  const firstClick = [];
  for (let i = 0; i < rounds; ++i) {
    const context = await browser.createBrowserContext();
    const fresh = await openPage(context);
    await fresh.goto(server.url);
    await fresh.waitForSelector('#go[aria-busy="false"]');
    firstClick.push(await fresh.evaluate(async (texts) => {
      const core = await (await import(new URL('parkanleitung.js', document.baseURI))).default();
      const started = performance.now();
      JSON.parse(core.click(...texts, ','));
      return performance.now() - started;
    }, car));
    await context.close();
  }
  console.log(`the first click's calculation in a fresh page: median ${median(firstClick).toFixed(1)} ms, `
    + `max ${Math.max(...firstClick).toFixed(1)} ms over ${rounds} rounds (budget 5 ms)`);

  const page = await openPage(browser);
  await page.goto(server.url);
  await page.waitForSelector('#go[aria-busy="false"]');
  for (const [name, texts] of [['with its drawing', car], ['an impossible car, no drawing', ['4500', '1800', '2700', '-5500', '500']]]) {
    const perClick = await page.evaluate(async (t) => {
      const core = await (await import(new URL('parkanleitung.js', document.baseURI))).default();
      const calls = 5000;
      const times = [];
      for (let round = 0; round < 5; ++round) {
        const started = performance.now();
        for (let i = 0; i < calls; ++i) JSON.parse(core.click(...t, ','));
        times.push((performance.now() - started) / calls);
      }
      return times;
    }, texts);
    console.log(`one click's calculation, ${name} (texts in, JSON out and parsed): `
      + `median ${(median(perClick) * 1000).toFixed(1)} µs`);
  }
  const work = await page.evaluate(async (texts) => {
    const core = await (await import(new URL('parkanleitung.js', document.baseURI))).default();
    // Twenty clicks a sample: a browser may round its clock to a millisecond.
    const times = [];
    for (let sample = 0; sample < 20; ++sample) {
      const started = performance.now();
      for (let i = 0; i < 20; ++i) {
        JSON.parse(core.click(...texts, ','));
        core.drawing(...texts, ',', false, 'right', 'de', 'wide', 0);
      }
      times.push((performance.now() - started) / 20);
    }
    return times;
  }, car);
  console.log(`one click's work (calculation, drawing, poses): median ${median(work).toFixed(2)} ms (budget 5 ms)`);

  // Frames the page paints while the car moves, 4× slower CPU where the browser can
  // throttle it (chromium; firefox over WebDriver BiDi cannot).
  const throttled = browserName === 'chromium';
  if (throttled) await page.emulateCPUThrottling(4);
  for (const [i, id] of ['L', 'B', 'la', 'R', 'd'].entries()) {
    await page.$eval(`#${id}`, (input, value) => { input.value = value; }, car[i]);
  }
  await page.click('#go');
  const fps = await page.evaluate(() => new Promise((resolve) => {
    const figure = document.querySelector('.result .drawing');
    let frames = 0;
    let seen = figure.dataset.frame;
    const started = performance.now();
    const count = () => {
      if (figure.dataset.frame !== seen) {
        seen = figure.dataset.frame;
        frames += 1;
      }
      if (performance.now() - started < 3000) requestAnimationFrame(count);
      else resolve(frames / ((performance.now() - started) / 1000));
    };
    requestAnimationFrame(count);
  }));
  console.log(`animation ${throttled ? 'with the CPU throttled 4×' : 'unthrottled'}: ${fps.toFixed(1)} frames/s moved `
    + '(budget 50, throttled in chromium)');
} finally {
  await browser.close();
  await server.close();
}
