// What the tests of the page in the car share: a server of the page and a browser a
// locale, pages with stand-ins for what a headless browser lacks, and the step mode
// read as a driver sees it.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, openPage, servePage, waitUntil } from './browser.mjs';

const ids = ['L', 'B', 'la', 'R', 'd'];

// Stand-ins for what a headless browser lacks, put in before the page's scripts run:
// a speechSynthesis with voices (languages like "de-DE") that records each utterance
// as [text, lang] in globalThis.said, and as { text, at, turned } in globalThis.saidAt
// with the time and the step mode's count then; a wake lock that records its requests
// and releases in globalThis.wakeLocks, missing with wakeLock "missing", refusing with
// "refused", the lock last given in globalThis.lastLock; and an AudioContext that
// records the time each tone starts in globalThis.tones.
function stubs({ voices, wakeLock }) {
  if (voices) {
    globalThis.said = [];
    globalThis.saidAt = [];
    const listed = voices.map((lang) => ({ name: `voice ${lang}`, lang, localService: true, default: false }));
    const synthesis = {
      getVoices: () => listed,
      speak: (utterance) => {
        globalThis.said.push([utterance.text, utterance.lang]);
        const turned = document.getElementById('step-mode').dataset.turned;
        globalThis.saidAt.push({ text: utterance.text, at: performance.now(), turned: turned ? Number(turned) : null });
      },
      cancel() {},
      addEventListener() {},
      removeEventListener() {},
    };
    Object.defineProperty(globalThis, 'speechSynthesis', { value: synthesis, configurable: true });
    globalThis.SpeechSynthesisUtterance = class {
      constructor(text) { this.text = text; }
    };
  }
  if (wakeLock) {
    globalThis.wakeLocks = [];
    const lock = {
      async request(type) {
        globalThis.wakeLocks.push(`request ${type}`);
        if (wakeLock === 'refused') throw new DOMException('not now', 'NotAllowedError');
        globalThis.lastLock = { released: false, async release() { this.released = true; globalThis.wakeLocks.push('release'); } };
        return globalThis.lastLock;
      },
    };
    Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => (wakeLock === 'missing' ? undefined : lock), configurable: true });
  }
  globalThis.tones = [];
  globalThis.AudioContext = class {
    currentTime = 0;
    destination = {};
    resume() { return Promise.resolve(); }
    createGain() { return { gain: { value: 1 }, connect() {} }; }
    createOscillator() {
      return { frequency: { value: 0 }, connect() {}, start: () => globalThis.tones.push(performance.now()), stop() {} };
    }
  };
}

// The page served, and a browser for each locale asked for, for the tests of one file.
let server;
const browsers = {};
before(async () => { server = await servePage(process.env.PARKANLEITUNG_WEB_PAGE); });
after(async () => {
  for (const browser of Object.values(browsers)) await browser.close();
  await server?.close();
});

// A page of a fresh context at width × height, with the stubs (voices and wakeLock as
// stubs takes them), setUp run before the page's scripts too, the permissions given
// (all others refused) when given, once the core is ready. page.done() checks that no
// error escaped and closes it.
export async function openWithStubs({ locale = 'de-DE', width = 360, height = 740, voices = ['de-DE', 'en-GB'],
  wakeLock = 'granted', setUp, permissions } = {}) {
  browsers[locale] ??= await launchBrowser({ locale });
  const context = await browsers[locale].createBrowserContext();
  const page = await openPage(context, { width, height });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.evaluateOnNewDocument(stubs, { voices, wakeLock });
  if (setUp) await page.evaluateOnNewDocument(setUp);
  if (permissions) await context.overridePermissions(server.url, permissions);
  await page.goto(server.url);
  await page.waitForSelector('#go[aria-busy="false"]');
  page.done = async () => {
    assert.deepEqual(problems, []);
    await context.close();
  };
  return page;
}

export async function calculate(page, texts) {
  await page.evaluate((t, fields) => {
    fields.forEach((id, i) => { document.getElementById(id).value = t[i]; });
    document.getElementById('go').click();
  }, texts, ids);
}

// What the step mode shows, or null while it is closed.
export const stepMode = (page) => page.evaluate(() => {
  const root = document.getElementById('step-mode');
  if (root.hidden) return null;
  const text = (id) => document.getElementById(id).textContent;
  return {
    title: text('step-title'), steering: text('step-steering'), text: text('step-text'), next: text('step-next'),
    back: !document.getElementById('step-back').disabled, prompt: text('step-prompt'),
    notes: [...document.querySelectorAll('#step-notes li')].map((note) => note.textContent),
    picture: root.querySelector('.step-picture .drawing')?.dataset.phase,
    dial: !document.getElementById('step-turn').hidden,
  };
});

export async function openSteps(page) {
  await page.click('.result .step-open');
  await waitUntil(page, () => !document.getElementById('step-mode').hidden);
}

