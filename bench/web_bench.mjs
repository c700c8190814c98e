// The web page's size and speed in Debian's chromium (headless): the .wasm and its
// script after gzip, the time from opening the page to its first result, and one
// click's calculation in the browser.
// Run after ./dev web or ./dev test (the page in build/web, npm ci in tests/web):
//   node bench/web_bench.mjs [ROUNDS]
// with PARKANLEITUNG_BROWSER=firefox for the same in firefox-esr.
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { browserName, launchBrowser, openPage, servePage } from '../tests/web/browser.mjs';

const page = new URL('../build/web/', import.meta.url).pathname;
const rounds = Number(process.argv[2] ?? 20);
const car = ['4500', '1800', '2700', '5500', '500'];

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

let total = 0;
for (const file of ['parkanleitung.wasm', 'parkanleitung.js', 'language.js', 'drawing.js', 'page.js']) {
  const bytes = await readFile(page + file);
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  total += gzipped;
  console.log(`${file}: ${kb(bytes.length)}, gzip -9 ${kb(gzipped)}`);
}
console.log(`module, its script and the page's script after gzip: ${kb(total)}`);
console.log(`in ${browserName}:`);

const server = await servePage(page);
const browser = await launchBrowser();
try {
  // A new context each round: nothing cached, no service worker yet. The page's own
  // script types the car as soon as the button is ready, so that the driver's round
  // trips do not count; the time is from the start of the navigation.
  const firstResult = [];
  for (let i = 0; i < rounds; ++i) {
    const context = await browser.createBrowserContext();
    const tab = await openPage(context);
    await tab.evaluateOnNewDocument((texts) => {
      const poll = () => {
        const button = document.getElementById('go');
        if (!button || button.disabled) {
          requestAnimationFrame(poll);
          return;
        }
        ['L', 'B', 'la', 'R', 'd'].forEach((id, j) => { document.getElementById(id).value = texts[j]; });
        button.click();
        globalThis.firstResult = document.querySelector('.result') ? performance.now() : NaN;
      };
      requestAnimationFrame(poll);
    }, car);
    await tab.goto(server.url);
    await tab.waitForFunction(() => globalThis.firstResult !== undefined);
    firstResult.push(await tab.evaluate(() => globalThis.firstResult));
    await context.close();
  }
  console.log(`opening the page to its first result: median ${median(firstResult).toFixed(0)} ms, `
    + `max ${Math.max(...firstResult).toFixed(0)} ms over ${rounds} rounds`);

  const context = await browser.createBrowserContext();
  const tab = await openPage(context);
  await tab.goto(server.url);
  await tab.waitForSelector('#go:enabled');
  for (const [name, texts] of [['with its drawing', car], ['an impossible car, no drawing', ['4500', '1800', '2700', '-5500', '500']]]) {
    const perClick = await tab.evaluate(async (t) => {
      const core = await globalThis.createParkanleitung();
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
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
