// The core's manoeuvre as the page's scripts get it, in the browser of this run: the
// figures as parkcalc's JSON members, the angle in tenths, the steering and the notes,
// in the page's language for its side of the road.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserName, launchBrowser, openPage, servePage } from './browser.mjs';

const typical = ['4500', '1800', '2700', '5500', '500'];
// As `parkcalc --json --gap 6500 4500 1800 2700 5500 500` has them after its working.
const typicalFigures = '{"coverage":"covered","clearances":{"laneWidth":3009,"rearOverKerb":327,'
  + '"firstArcHitsFrontCar":false,"minimumSafeDistance":27,"asPrinted":{"kerbDistance":20,"frontOverlap":8}},'
  + '"gap":{"error":null,"verdict":"fits","moves":1,"gapForMoves":[6416,5542,5219],"minimumInTenths":64152,'
  + '"endRearGap":84,"endFrontGap":1915,"centreForward":915,'
  + '"startWindow":{"rearmost":-976,"foremost":-891,"middle":-934,"frontMargin":42,"rearMargin":42}}}';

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

// core.manoeuvre for each call's arguments after the five texts and the separator.
const manoeuvres = (texts, calls) => page.evaluate(async (t, c) => {
  const { core: loaded } = await import(new URL('loader.js', document.baseURI));
  const core = await loaded;
  return c.map((args) => core.manoeuvre(...t, ',', ...args));
}, texts, calls);

describe(`the manoeuvre for the page (${browserName})`, () => {
  it('has parkcalc\'s figures, the steering of the side and the notes of the language', async () => {
    const [right, left] = await manoeuvres(typical, [[false, '6500', 'de', 'right'], [false, '6500', 'en', 'left']]);
    assert.equal(right.figures, typicalFigures);
    assert.equal(left.figures, typicalFigures, 'the same figures on either side');
    assert.equal(right.angleInTenths, 452);
    assert.deepEqual(right.steering, ['straight', 'right', 'left']);
    assert.deepEqual(left.steering, ['straight', 'left', 'right']);
    assert.equal(right.notes[0], 'Passt in einem Zug: Halten Sie mit Ihrem Heck 934 mm hinter dem Heck des Fahrzeugs '
      + 'rechts von Ihnen – vorne und hinten bleiben je 42 mm.');
    assert.equal(left.notes[0], 'Fits in one move: stop with your rear 934 mm behind the rear of the car on your left '
      + '– 42 mm remain in front and behind.');
    assert.equal(right.notes.at(-1), 'Lenkrad: geradeaus, dann ganz nach rechts, dann ganz nach links.');
    assert.equal(left.notes.at(-1), 'Steering wheel: straight, then fully to the left, then fully to the right.');
  });

  it('without a gap no gap member and no fit; a turning circle halved; a gap not a number in the figures', async () => {
    const [none, circle, bad] = await manoeuvres(Object.assign([...typical], { 3: '11000' }), [[false, '', 'de', 'right'],
      [true, '', 'de', 'right'], [true, 'abc', 'de', 'right']]);
    assert.equal(JSON.parse(none.figures).gap, undefined);
    assert.equal(JSON.parse(circle.figures).clearances.laneWidth, 3009);
    assert.equal(circle.notes[0], 'Neben den parkenden Fahrzeugen braucht das Einparken 3009 mm Fahrbahnbreite.');
    assert.deepEqual(JSON.parse(bad.figures).gap.error,
      { kind: 'EConvertError', message: '\'abc\' ist kein gültiger Fließkommawert.' });
  });

  it('beyond a quarter turn the warning alone; a failed run no notes and no angle', async () => {
    const [[beyond], [failed]] = [await manoeuvres(['3300', '1800', '2700', '3300', '500'], [[false, '', 'de', 'right']]),
      await manoeuvres(['4500', 'x', '2700', '5500', '500'], [[false, '', 'de', 'right']])];
    assert.equal(JSON.parse(beyond.figures).coverage, 'beyondQuarterTurn');
    assert.deepEqual(beyond.notes,
      ['Achtung: Ihr Auto müsste sich um 98,8 Grad drehen, mehr als 90: So weit dreht kein Auto in einem Zug.']);
    assert.equal(failed.figures, '{"coverage":"noManoeuvre","clearances":null}');
    assert.equal(failed.angleInTenths, null);
    assert.deepEqual(failed.notes, []);
  });
});
