// The page's budgets in Debian's chromium (headless; firefox with PARKANLEITUNG_BROWSER):
// every file of the page after gzip (≤ 450 KB), opening the page to its first result
// with its drawing (≤ 1 s), a first visit on chromium's "Fast 3G" to its first answer
// (≤ 5 s), the first click's calculation in a fresh page (≤ 5 ms), one click's work in
// the core (the calculation alone, and with the drawing and its poses: ≤ 5 ms median),
// and the animation's frames a second with the CPU throttled 4× (≥ 50).
// Run after ./dev web or ./dev test (the page in build/web, npm ci in tests/web):
//   node bench/web_bench.mjs [ROUNDS]
// PARKANLEITUNG_WEB_PAGE names another build of the page, for example an older one.
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  PredefinedNetworkConditions, browserName, launchBrowser, openPage, servePage, waitUntil,
} from '../tests/web/browser.mjs';

const folder = process.env.PARKANLEITUNG_WEB_PAGE ?? new URL('../build/web/', import.meta.url).pathname;
const rounds = Number(process.argv[2] ?? 10);
const car = ['4500', '1800', '2700', '5500', '500'];
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function filesOf(dir) {
  const entries = await readdir(dir, { withFileTypes: true });
  const nested = await Promise.all(entries.map((e) => (e.isDirectory() ? filesOf(join(dir, e.name)) : [join(dir, e.name)])));
  return nested.flat();
}

// Each file once: the copies compressed ahead are the same files on their way.
let total = 0;
for (const file of await filesOf(folder)) {
  if (!/\.(gz|br)$/.test(file)) total += gzipSync(await readFile(file), { level: 9 }).length;
}
console.log(`the page after gzip -9, every file: ${(total / 1000).toFixed(1)} KB (budget 450 KB)`);

// Opens the page in a fresh profile, types the car and clicks as soon as the button
// takes a click, and resolves to the time from the navigation to the first guide shown
// with its drawing, or NaN when it came without one.
async function firstResultOf(browser, url, { network = null } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context);
    if (network) await page.emulateNetworkConditions(network);
    await page.evaluateOnNewDocument((texts) => {
      const poll = () => {
        const button = document.getElementById('go');
        if (!button || button.getAttribute('aria-busy') !== 'false') {
          requestAnimationFrame(poll);
          return;
        }
        const results = document.getElementById('results');
        new MutationObserver((_, observer) => {
          const result = results.querySelector('.result');
          if (!result) return;
          observer.disconnect();
          globalThis.firstResult = result.querySelector('.drawing svg') ? performance.now() : NaN;
        }).observe(results, { childList: true, subtree: true });
        ['L', 'B', 'la', 'R', 'd'].forEach((id, j) => { document.getElementById(id).value = texts[j]; });
        button.click();
      };
      requestAnimationFrame(poll);
    }, car);
    await page.goto(url, { timeout: 120000 });
    await waitUntil(page, () => globalThis.firstResult !== undefined, { timeout: 120000 });
    return await page.evaluate(() => globalThis.firstResult);
  } finally {
    await context.close();
  }
}

// Chromium emulates a network for one target at a time: the page's service workers get
// the same conditions, each before it runs (it waits for this session at its start).
// Each target is a link of its own, so a worker's downloads take none of the page's
// bandwidth as they would on one real link: the figure errs on the fast side for a
// page whose worker downloads beside it.
async function slowServiceWorkers(browser, network) {
  const session = await browser.target().createCDPSession();
  session.on('Target.attachedToTarget', async ({ sessionId }) => {
    const worker = session.connection().session(sessionId);
    await worker.send('Network.enable');
    await worker.send('Network.emulateNetworkConditions', { offline: false, latency: network.latency,
      downloadThroughput: network.download, uploadThroughput: network.upload });
    await worker.send('Runtime.runIfWaitingForDebugger');
  });
  await session.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: true, flatten: true,
    filter: [{ type: 'service_worker', exclude: false }, { exclude: true }] });
}

const summary = (times) => `median ${median(times).toFixed(0)} ms, max ${Math.max(...times).toFixed(0)} ms `
  + `over ${times.length} rounds`;

const server = await servePage(folder);
const browser = await launchBrowser({ locale: 'de-DE' });
try {
  const firstResult = [];
  for (let i = 0; i < rounds; ++i) firstResult.push(await firstResultOf(browser, server.url));
  console.log(`opening the page to its first result with its drawing: ${summary(firstResult)} (budget 1000 ms)`);

  // Over chromium's own emulation of a slow network; firefox over WebDriver BiDi has none.
  if (browserName === 'chromium') {
    const fast3g = PredefinedNetworkConditions['Fast 3G'];
    await slowServiceWorkers(browser, fast3g);
    const firstVisit = [];
    for (let i = 0; i < rounds; ++i) firstVisit.push(await firstResultOf(browser, server.url, { network: fast3g }));
    console.log(`a first visit on "Fast 3G" (${fast3g.latency} ms, ${fast3g.download * 8 / 1e6} Mbit/s down) to its first `
      + `result with its drawing: ${summary(firstVisit)} (budget 5000 ms)`);
  }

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
      JSON.parse(core.clickWith(...texts, ',', false));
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
        for (let i = 0; i < calls; ++i) JSON.parse(core.clickWith(...t, ',', false));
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
        JSON.parse(core.clickWith(...texts, ',', false));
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
