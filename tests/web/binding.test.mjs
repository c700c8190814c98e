// The sentences of a click as the page's scripts get them from the binding, in the
// browser of this run: the fit's verdict and line, the warnings and the phases'
// steering, in the page's language for its side of the road, a turning circle halved,
// a gap that is not a length, a turn beyond 90° and a run that fails.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserName, launchBrowser, openPage, servePage } from './browser.mjs';

const typical = ['4500', '1800', '2700', '5500', '500'];

let browser;
let server;
let page;
before(async () => {
  server = await servePage(process.env.PARKANLEITUNG_WEB_PAGE);
  browser = await launchBrowser();
  page = await openPage(browser);
  await page.goto(server.url);
  await page.waitForSelector('#go[aria-busy="false"]');
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// core.sentences for the texts with each call's turning choice, gap, language and side.
const sentences = (texts, calls) => page.evaluate(async (t, c) => {
  const { core: loaded } = await import(new URL('loader.js', document.baseURI));
  const core = await loaded;
  return c.map(([circle, gap, language, side]) => core.sentences(...t, ',', circle, gap, language, side));
}, texts, calls);

describe(`the sentences for the page (${browserName})`, () => {
  it('the fit and the steering of the side, the warnings of the language', async () => {
    const [right, left] = await sentences(typical, [[false, '6500', 'de', 'right'], [false, '6500', 'en', 'left']]);
    assert.deepEqual(right.fit, { verdict: 'fits', read: true, fits: true, message: '',
      line: 'Passt in einem Zug: Halten Sie mit Ihrem Heck 934 mm hinter dem Heck des Fahrzeugs rechts von Ihnen '
        + '– vorne und hinten bleiben je 42 mm.' });
    assert.equal(left.fit.line, 'Fits in one move: stop with your rear 934 mm behind the rear of the car on your '
      + 'left – 42 mm remain in front and behind.');
    assert.equal(right.warnings[0], 'Neben den parkenden Fahrzeugen braucht das Einparken 3009 mm Fahrbahnbreite.');
    assert.equal(left.warnings[0], 'Beside the parked cars the manoeuvre needs 3009 mm of road width.');
    assert.ok(!right.warnings.some((warning) => warning.startsWith('Lenkrad')), 'the steering stands in the phases');
    assert.equal(right.phases[1], '2 Lenkrad ganz nach rechts: zurücksetzen, bis sich Ihr Auto um 45 Grad gedreht hat');
    assert.equal(left.phases[1], '2 Steering wheel all the way to the left: reverse until your car has turned by 45 '
      + 'degrees');
  });

  it('without a gap no fit; a turning circle halved; a gap not a number refused with the core\'s message', async () => {
    const [none, circle, bad] = await sentences(Object.assign([...typical], { 3: '11000' }),
      [[false, '', 'de', 'right'], [true, '', 'de', 'right'], [true, 'abc', 'de', 'right']]);
    assert.equal(none.fit, null);
    assert.equal(circle.warnings[0], 'Neben den parkenden Fahrzeugen braucht das Einparken 3009 mm Fahrbahnbreite.');
    assert.deepEqual([bad.fit.verdict, bad.fit.read, bad.fit.message],
      ['refused', false, '\'abc\' ist kein gültiger Fließkommawert.']);
  });

  it('beyond a quarter turn the warning alone; a failed run no warnings and no phases', async () => {
    const [[beyond], [failed]] = [await sentences(['3300', '1800', '2700', '3300', '500'], [[false, '', 'de', 'right']]),
      await sentences(['4500', 'x', '2700', '5500', '500'], [[false, '', 'de', 'right']])];
    assert.deepEqual(beyond.warnings,
      ['Achtung: Ihr Auto müsste sich um 98,8 Grad drehen, mehr als 90: So weit dreht kein Auto in einem Zug.']);
    assert.deepEqual([failed.warnings, failed.phases, failed.field], [[], [], 'B']);
  });
});
