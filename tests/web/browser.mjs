// Serves the assembled web page and starts Debian's chromium or firefox-esr on it,
// headless, through puppeteer-core (which never downloads a browser of its own), for
// the page's tests and its benchmark. puppeteer-core stays at 24.43, the newest that
// runs on the node of Debian 12 (25 wants node 22). Firefox works from firefox-esr 140
// on, the version of a Debian 12 without its security updates.
//
// What differs between the two, for whoever writes a test:
// - The locale (Intl) and reduced motion belong to the browser, given to
//   launchBrowser: firefox-esr 140 can set neither for one tab alone.
// - Open tabs with openPage: it sets the viewport, and in chromium the locale, which
//   a page from browser.newPage() lacks there. Each tab gets a window of its own,
//   since a tab behind another is hidden and gets no animation frames. For storage
//   and service workers of their own, pass openPage a browser.createBrowserContext()
//   instead of the browser.
// - Wait for a page's state with waitUntil, not page.waitForFunction(): puppeteer
//   builds that predicate with Function(), which the page's Content-Security-Policy
//   refuses in firefox-esr 140.
// - Go back with goBack, not page.goBack(), which waits in firefox-esr 140 for a
//   navigation it never reports when the step stays within the document; take a tab
//   offline with goOffline, which says whether the browser could.
// - Firefox goes over WebDriver BiDi: page.createCDPSession(), setBypassCSP(),
//   emulateMediaFeatures(), emulateMediaType() and emulateCPUThrottling() are
//   chromium's only. page.setRequestInterception(), evaluateOnNewDocument(),
//   screenshot({ fullPage }) and the 'pageerror' and 'console' events work in both.
// - In firefox only the newest window has the focus (document.hasFocus()); typing
//   and clicking reach the others anyway, page.bringToFront() moves the focus.
// - page.keyboard.press() takes one key: Ctrl+A is down('Control'), press('KeyA'),
//   up('Control'). Each protocol round trip costs more in firefox (tens of ms):
//   batch reads and pastes into one page.evaluate().
// - Scripts go in with page.evaluate(source), not addScriptTag(), which the page's
//   Content-Security-Policy refuses; evaluate, $eval, waitForSelector, click and
//   screenshot work under it in both.
// - Firefox starts in about 3 s, chromium in under 1 s: share a browser in a file.
// - Both browsers' runs write into one PARKANLEITUNG_SCREENSHOTS at the same time:
//   put browserName into the file names.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

// Chromium's profiles of slow networks ("Fast 3G" …), for page.emulateNetworkConditions().
export { PredefinedNetworkConditions } from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// The copies a file may have beside it, compressed ahead (FILE.br, FILE.gz), by the
// coding each one is served in, best first.
const compressedCopies = [['br', '.br'], ['gzip', '.gz']];

// Whether an Accept-Encoding header accepts coding: named or by "*", with a weight
// other than q=0.
function accepts(acceptEncoding = '', coding) {
  return acceptEncoding.split(',').some((entry) => {
    const [name, ...parameters] = entry.split(';').map((part) => part.trim().toLowerCase());
    return (name === coding || name === '*') && !parameters.some((parameter) => /^q=0(\.0*)?$/.test(parameter));
  });
}

// What to answer for file to a request that accepts acceptEncoding: its first copy
// accepted, else the file itself; varies once there is a copy to choose.
async function representation(file, acceptEncoding) {
  let varies = false;
  for (const [coding, suffix] of compressedCopies) {
    const copy = await readFile(file + suffix).catch(() => null);
    if (copy === null) continue;
    varies = true;
    if (accepts(acceptEncoding, coding)) return { body: copy, coding, varies };
  }
  return { body: await readFile(file), coding: null, varies };
}

// A static server for folder on a free port of 127.0.0.1, adding headers to every
// answer; resolves to its URL, close() and the requests it answered, in order, as
// { path, status, coding } (coding: the Content-Encoding sent, or null). The folder's
// subfolders are the site's paths: a copy of the page in folder/a/ is the page under
// /a/. A file with copies compressed ahead (FILE.br, FILE.gz) travels as the first
// one the request accepts, with its Content-Encoding, as static servers send them.
// Each representation has its ETag, and a request that names it gets a 304 without
// a body. pace(path), if given, may slow an answer: it returns null for one at full
// speed, or the pauses in ms before each of as many equal pieces of its body
// (Infinity: that piece never comes). bodyOf(path, body), if given, returns the body
// to send instead of the file's.
export async function servePage(folder, { headers = {}, pace = () => null, bodyOf = (path, body) => body } = {}) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path.endsWith('/') ? `${path}index.html` : path);
    const answer = (status, coding, answerHeaders) => {
      requests.push({ path, status, coding });
      response.writeHead(status, { ...headers, ...answerHeaders });
    };
    let found;
    try {
      found = { ...await representation(file, request.headers['accept-encoding']), modified: (await stat(file)).mtimeMs };
    } catch {
      answer(404, null, {});
      response.end();
      return;
    }
    const { coding, varies, modified } = found;
    const body = bodyOf(path, found.body);
    const tag = `"${[body.length, Math.trunc(modified), coding ?? 'identity'].join('-')}"`;
    const common = { ETag: tag, ...(varies ? { Vary: 'Accept-Encoding' } : {}) };
    if (request.headers['if-none-match'] === tag) {
      answer(304, null, common);
      response.end();
      return;
    }
    answer(200, coding, { ...common, 'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      ...(coding ? { 'Content-Encoding': coding } : {}) });
    const pauses = pace(path);
    if (pauses) await sendPaced(response, body, pauses);
    else response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    // Kept-alive connections, and answers held back, would hold close() until the
    // browser lets them go.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// The headers at once, then body in pieces, each after its pause.
async function sendPaced(response, body, pauses) {
  response.flushHeaders();
  const size = Math.ceil(body.length / pauses.length);
  for (const [i, pause] of pauses.entries()) {
    if (pause === Infinity) return;
    await new Promise((resolve) => setTimeout(resolve, pause));
    if (response.destroyed) return;
    response.write(body.subarray(i * size, (i + 1) * size));
  }
  response.end();
}

export const browserName = process.env.PARKANLEITUNG_BROWSER ?? 'chromium';
if (!['chromium', 'firefox'].includes(browserName)) {
  throw new Error(`PARKANLEITUNG_BROWSER is "${browserName}", not "chromium" or "firefox"`);
}

// A start slowed by the other tests of ctest -j is not a failure.
const launchTimeout = 90000;

// The locale each browser was launched with, for the chromium tabs openPage opens in it.
const locales = new WeakMap();

function launchChromium(locale, reducedMotion) {
  return puppeteer.launch({
    browser: 'chrome',
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    timeout: launchTimeout,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run',
      '--disable-dev-shm-usage', `--lang=${locale}`, `--accept-lang=${locale}`,
      ...(reducedMotion ? ['--force-prefers-reduced-motion'] : []),
      // Root cannot have the sandbox; anyone else keeps it.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
}

// Firefox has an en-US UI only here, and Intl follows the UI's language unless told
// to take the system's regional locale, which it reads from LC_ALL whether or not the
// C library has that locale.
function launchFirefox(locale, reducedMotion) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    timeout: launchTimeout,
    extraPrefsFirefox: {
      'intl.accept_languages': locale,
      'intl.regional_prefs.use_os_locales': true,
      'ui.prefersReducedMotion': reducedMotion ? 1 : 0,
      'ui.useOverlayScrollbars': 1,
    },
    env: { ...process.env, LC_ALL: `${locale.replace('-', '_')}.UTF-8`, MOZ_CRASHREPORTER_DISABLE: '1' },
  });
}

// A fresh browser (its own new profile) whose accept language, navigator.languages and
// Intl locale is locale, and whose pages prefer reduced motion when asked.
export async function launchBrowser({ locale = 'de-DE', reducedMotion = false } = {}) {
  const browser = await (browserName === 'firefox' ? launchFirefox : launchChromium)(locale, reducedMotion);
  locales.set(browser, locale);
  return browser;
}

// Puppeteer's own setViewport also overrides the screen's orientation, a command
// firefox-esr 140 does not know; the viewport alone is what the tests need.
async function setViewport(page, width, height) {
  if (browserName === 'chromium') {
    await page.setViewport({ width, height });
  } else {
    await page.browser().connection.send('browsingContext.setViewport',
      { context: page.mainFrame()._id, viewport: { width, height } });
  }
}

// Chromium ships an en-US UI only here, so the launch language reaches
// navigator.languages but not Intl; each of its tabs gets its locale by protocol.
async function setLocale(page, locale) {
  await (await page.createCDPSession()).send('Emulation.setLocaleOverride', { locale });
}

// A new tab of browser, or of a context of it (browser.createBrowserContext(): its own
// storage and service workers), with a viewport of width × height CSS px.
export async function openPage(browser, { width = 1280, height = 900 } = {}) {
  // A window each: a tab behind another one is hidden and gets no animation frames.
  const page = await browser.newPage({ type: 'window' });
  await setViewport(page, width, height);
  if (browserName === 'chromium') await setLocale(page, locales.get(page.browser()));
  return page;
}

// A new tab of a fresh profile of browser (its own storage and service workers), closed
// with the profile after the test t.
export async function openFreshPage(browser, t, view) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  return openPage(context, view);
}

// One step back in the tab's history, as the back button goes; the caller waits for
// what it expects to see.
export async function goBack(page) {
  if (browserName === 'chromium') {
    await page.goBack();
  } else {
    await page.browser().connection.send('browsingContext.traverseHistory', { context: page.mainFrame()._id, delta: -1 });
  }
}

// Takes the tab offline and resolves to true, or to false where the browser has no
// offline mode (firefox-esr 140).
export async function goOffline(page) {
  try {
    await page.setOfflineMode(true);
    return true;
  } catch (error) {
    if (browserName === 'firefox' && /unknown command/.test(error.message)) return false;
    throw error;
  }
}

// Holds back page's every request for the core's .wasm until the function it resolves
// to is called, so that a test sees the page while its core loads; call it before
// page.goto. The page's other requests go on as they come.
export async function holdWasm(page) {
  await page.setRequestInterception(true);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  page.on('request', async (request) => {
    if (request.url().endsWith('.wasm')) await held;
    await request.continue();
  });
  return release;
}

// Resolves once predicate(...args), run in page on each animation frame, is truthy,
// to what it gave; rejects after timeout ms. The predicate goes in as part of the
// script's source, since the page's policy forbids making it from a text there.
export function waitUntil(page, predicate, { timeout = 30000 } = {}, ...args) {
  const poll = (test, limit, values) => new Promise((resolve, reject) => {
    let late = false;
    const timer = setTimeout(() => {
      late = true;
      reject(new Error(`still false after ${limit} ms: ${test}`));
    }, limit);
    const check = () => {
      if (late) return;
      try {
        const seen = test(...values);
        if (!seen) {
          requestAnimationFrame(check);
          return;
        }
        resolve(seen);
      } catch (error) {
        reject(error);
      }
      clearTimeout(timer);
    };
    check();
  });
  return page.evaluate(`(${poll})(${predicate}, ${timeout}, ${JSON.stringify(args)})`);
}
