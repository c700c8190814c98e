// The cost of one click on the web page after many: the click's handler and the layout
// it causes, for the first clicks and after a thousand, with the page's elements and
// what released guides could leave behind counted. The page keeps its newest guides
// only, so the two should cost the same.
// Run after ./dev web or ./dev test (the page in build/web, npm ci in tests/web):
//   node bench/web_clicks_bench.mjs [CLICKS]
// with PARKANLEITUNG_BROWSER=firefox for the same in firefox-esr.
import { browserName, launchBrowser, openPage, servePage } from '../tests/web/browser.mjs';

const folder = new URL('../build/web/', import.meta.url).pathname;
const clicks = Number(process.argv[2] ?? 1000);
const windowSize = 50;

const server = await servePage(folder);
const browser = await launchBrowser();
try {
  const context = await browser.createBrowserContext();
  const tab = await openPage(context);
  await tab.goto(server.url);
  await tab.waitForSelector('#go[aria-busy="false"]');
  const figures = await tab.evaluate(async (count, size) => {
    // What a released guide could leave behind: animation frames asked for.
    const frames = new Set();
    const request = requestAnimationFrame;
    const cancel = cancelAnimationFrame;
    globalThis.requestAnimationFrame = (callback) => {
      const id = request((time) => { frames.delete(id); callback(time); });
      frames.add(id);
      return id;
    };
    globalThis.cancelAnimationFrame = (id) => { frames.delete(id); cancel(id); };
    ['4500', '1800', '2700', '5500', '500'].forEach((text, i) => {
      document.getElementById(['L', 'B', 'la', 'R', 'd'][i]).value = text;
    });
    const button = document.getElementById('go');
    // Timed by the window of clicks, since the browsers' clocks are coarse for one, with
    // a frame after each window, as between a driver's clicks, so that the browser paints.
    const perClick = [];
    for (let done = 0; done < count; done += size) {
      const started = performance.now();
      for (let i = 0; i < size; ++i) {
        button.click();
        document.body.getBoundingClientRect();  // the layout the click causes, now
      }
      perClick.push((performance.now() - started) / size);
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    }
    return { perClick, elements: document.getElementsByTagName('*').length, frames: frames.size };
  }, clicks, windowSize);
  const { perClick } = figures;
  console.log(`in ${browserName}, ${clicks} clicks with a drawing each, handler and layout a click:`);
  console.log(`  clicks 1-${windowSize}: ${perClick[0].toFixed(2)} ms`);
  console.log(`  clicks ${clicks - windowSize + 1}-${clicks}: ${perClick.at(-1).toFixed(2)} ms`);
  console.log(`  all windows: ${perClick.map((ms) => ms.toFixed(1)).join(' ')}`);
  console.log(`  afterwards: ${figures.elements} elements in the page, ${figures.frames} animation frames pending`);
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
