// Visits of the page for the tests of where its answer shows, what it keeps and how it
// fits a thumb: a tab of a profile of its own with the core loaded, cars typed in as
// a paste would, and what the newest guide shows.
import { after, before } from 'node:test';
import { launchBrowser, openPage, servePage } from './browser.mjs';

export const ids = ['L', 'B', 'la', 'R', 'd'];
export const workedExample = ['4500', '1800', '2700', '5500', '500'];
export const workedLines = [
  'Die Parklücke muss mindestens eine Größe von 6415 mm haben.', '',
  'Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht.', '',
  'Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um 45 Grad gedreht hat.', '',
  'Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder parallel zur '
    + 'Straße steht!',
];
// The five typical classes of car, representative values (mm), no real models.
export const typicalCars = {
  'city car': ['3600', '1640', '2400', '4800', '500'],
  compact: ['4300', '1790', '2640', '5300', '500'],
  'mid-size': ['4700', '1830', '2820', '5700', '500'],
  'large saloon': ['5100', '1900', '3000', '6000', '500'],
  van: ['5200', '2000', '3300', '6500', '500'],
};

// The page served and a browser launched with launchOptions before the tests of the
// file that asks, both stopped after them: { server, browser } once they run.
export function servedPage(launchOptions) {
  const shared = {};
  before(async () => {
    shared.server = await servePage(process.env.PARKANLEITUNG_WEB_PAGE);
    shared.browser = await launchBrowser(launchOptions);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// A tab of context (a browser.createBrowserContext() of the caller's, or a new one of
// browser) on url with the core loaded; page errors are collected in problems.
export async function visit(browser, url, { context, width = 390, height = 844 } = {}) {
  const ownContext = context ?? await browser.createBrowserContext();
  const page = await openPage(ownContext, { width, height });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url);
  await page.waitForSelector('#go[aria-busy="false"]');
  return { page, problems, context: ownContext };
}

// Puts the texts (and the gap) into the fields as one paste each, without a click.
export function fill(page, texts, { gap = '' } = {}) {
  return page.evaluate((values, gapText) => {
    for (const [id, text] of [...values, ['gap', gapText]]) {
      const field = document.getElementById(id);
      field.focus();
      field.select();
      document.execCommand(text === '' ? 'delete' : 'insertText', false, text);
    }
  }, ids.map((id, i) => [id, texts[i]]), gap);
}

// Fills the fields and taps the button.
export async function tap(page, texts, options) {
  await fill(page, texts, options);
  await page.click('#go');
}

// The guides shown, newest first: the inputs each names and its lines.
export const guides = (page) => page.$$eval('.result', (all) => all.map((article) => ({
  inputs: [...article.querySelectorAll('.inputs > span')].map((span) => span.textContent),
  lines: article.querySelector('.lines').textContent.split('\n'),
})));
