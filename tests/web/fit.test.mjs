// "Passt es?" that never misleads, and failures and hints that say what is wrong, in the
// browser of this run: the gap among the inputs, answered again as it changes; a gap in
// metres or below 0; no verdict without a car; one hint per cause; English in English
// with the core's German behind "Details"; the questions a turning figure or grouped
// digits raise; the fields to blame marked.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser } from './browser.mjs';
import { calculate, setLanguage } from './page_steps.mjs';
import { servedPage, visit as visitPage } from './visits.mjs';
import { fitsIn6000, fitsIn7000 } from './worked_example.mjs';

const typical = ['4500', '1800', '2700', '5500', '500'];
const compact = ['4284', '1789', '2636', '5450', '500'];

const served = servedPage({ locale: 'de-DE' });

// A page of a fresh profile of inBrowser with the core loaded; page errors are collected.
const open = (inBrowser = served.browser) => visitPage(inBrowser, served.server.url);

async function close({ page, problems }) {
  assert.deepEqual(problems, []);
  await page.browserContext().close();
}

// Types text into the gap field as a driver does, after emptying it.
async function typeGap(page, text) {
  await page.$eval('#gap', (input) => { input.value = ''; });
  await page.type('#gap', text);
  if (text === '') await page.$eval('#gap', (input) => input.dispatchEvent(new Event('input')));
}

// What the page shows: the guides' fit lines and hints, the newest first, and the
// newest one's typed gap; the line beneath the gap field; the failure box.
const shown = (page) => page.evaluate(() => {
  const visible = (node) => node && !node.hidden && node.textContent !== '' ? node.textContent : null;
  const failure = document.getElementById('failure');
  const message = document.getElementById('failure-message');
  return {
    guides: [...document.querySelectorAll('.result')].map((article) => ({
      fit: visible(article.querySelector('.fit')),
      hints: [...article.querySelectorAll('.hints li')].map((item) => item.textContent),
      gap: [...article.querySelectorAll('.inputs .input')].at(5)?.textContent ?? null,
    })),
    besideGap: visible(document.getElementById('gap-answer')),
    failure: failure.hidden ? null : {
      plain: document.getElementById('failure-plain').textContent,
      hints: [...failure.querySelectorAll('.hints li')].map((item) => item.textContent),
      core: message.textContent,
      // What a reader sees of the core's message, and what discloses it.
      coreVisible: message.checkVisibility(),
      disclosure: getComputedStyle(failure.querySelector('summary')).display === 'none'
        ? null : failure.querySelector('summary').innerText,
      // Whether the disclosure takes a thumb's tap: 44 × 44 CSS px.
      disclosureTappable: (({ width, height }) => width >= 44 && height >= 44)(
        failure.querySelector('summary').getBoundingClientRect()),
      invalid: [...document.querySelectorAll('[aria-invalid="true"]')].map((input) => input.id),
      focused: document.activeElement.id,
    },
  };
});

describe('the gap among the inputs, answered at once', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  it('stands with the car\'s fields, before the button, and comes after them by Tab', async () => {
    const { page } = visit;
    const placed = await page.evaluate(() => {
      const gap = document.getElementById('gap');
      const box = (node) => node.getBoundingClientRect();
      return { inFields: gap.closest('.fields') !== null, belowD: box(gap).top > box(document.getElementById('d')).bottom,
        aboveButton: box(gap).bottom < box(document.getElementById('go')).top,
        sameColumn: box(gap).left === box(document.getElementById('d')).left };
    });
    assert.deepEqual(placed, { inFields: true, belowD: true, aboveButton: true, sameColumn: true });
    await page.focus('#d');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'gap');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'go');
  });

  it('a changed gap changes the newest guide\'s fit line and its typed gap, and adds no guide', async () => {
    const { page } = visit;
    await calculate(page, typical, { gap: '5000' });
    await calculate(page, typical, { gap: '7000' });
    const fitsIn5000 = 'Passt in 11 Zügen, vor und zurück; es passt in einem Zug ab 6415,2 mm (die Anleitung nennt '
      + 'abgerundet 6415 mm).';
    assert.deepEqual((await shown(page)).guides.slice(0, 2).map((guide) => guide.fit), [fitsIn7000.de, fitsIn5000]);
    await typeGap(page, '6000');
    let now = await shown(page);
    assert.equal(now.guides.length, 2);
    assert.deepEqual(now.guides.map((guide) => guide.fit), [fitsIn6000.de, fitsIn5000]);
    assert.equal(now.guides[0].gap, 'Parklücke (optional) 6000');
    assert.equal(now.besideGap, fitsIn6000.de);
    assert.equal(await page.$eval('#announce', (node) => node.textContent), fitsIn6000.de);
    await setLanguage(page, 'en');
    assert.equal((await shown(page)).besideGap, fitsIn6000.en);
    await setLanguage(page, 'de');
    await typeGap(page, '');
    now = await shown(page);
    assert.deepEqual([now.guides[0].fit, now.guides[0].gap, now.besideGap], [null, 'Parklücke (optional) –', null]);
    await typeGap(page, '7e3');
    assert.equal((await shown(page)).besideGap, fitsIn7000.de);
  });

  it('after a click that left no guide, a changed gap answers for no earlier one', async () => {
    const { page } = visit;
    await calculate(page, typical, { gap: '7000' });
    await calculate(page, ['4500', 'abc', '2700', '5500', '500'], { gap: '7000' });
    assert.equal((await shown(page)).besideGap, null);
    await typeGap(page, '6000');
    assert.equal((await shown(page)).guides[0].fit, fitsIn7000.de);
  });
});

describe('a gap in other units, or below 0', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  const cases = [
    ['6,0', ['Parklücke sieht nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm).'],
      'Passt es? Dazu keine Antwort: Bitte die Parklücke in Millimetern eingeben.'],
    ['620', ['Parklücke sieht nach Zentimetern aus: Die Seite rechnet in Millimetern (450 cm = 4500 mm).'],
      'Passt es? Dazu keine Antwort: Bitte die Parklücke in Millimetern eingeben.'],
    ['-1', [], 'Parklücke: „-1“ ist negativ. Bitte die Länge der Lücke eingeben.'],
    ['-6500', [], 'Parklücke: „-6500“ ist negativ. Bitte die Länge der Lücke eingeben.'],
  ];
  for (const [gap, hints, fit] of cases) {
    it(`${gap}: "${fit}"`, async () => {
      const { page } = visit;
      await calculate(page, typical, { gap });
      assert.deepEqual((await shown(page)).guides[0], { fit, hints, gap: `Parklücke (optional) ${gap}` });
    });
  }

  it('a car in metres gets its hint, and neither a verdict nor warnings about a car of millimetres', async () => {
    const { page } = visit;
    await calculate(page, ['4,5', '1,8', '2,7', '5,5', '0,5'], { gap: '7000' });
    assert.deepEqual(await page.$eval('.result', (article) => [article.querySelector('.fit').textContent,
      [...article.querySelectorAll('.hints li')].length, article.querySelector('.warnings').hidden]),
    ['Passt es? Dazu keine Antwort: Bitte die Maße des Autos in Millimetern eingeben.', 1, true]);
  });

  it('the metres of a gap typed after the guide, and of the car, in one hint', async () => {
    const { page } = visit;
    await calculate(page, ['4,5', '1800', '2700', '5500', '500']);
    await typeGap(page, '6,5');
    assert.deepEqual((await shown(page)).guides[0].hints,
      ['Länge und Parklücke sehen nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm).']);
  });
});

describe('no verdict for inputs that make no car', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  const cases = [
    ['L = 0', ['0', '1800', '2700', '5500', '500'], 'Passt es? Dazu keine Antwort: Länge muss größer als 0 sein.'],
    ['L = -4284', ['-4284', '1800', '2700', '5500', '500'], 'Passt es? Dazu keine Antwort: Länge muss größer als 0 sein.'],
    ['B = 0', ['4500', '0', '2700', '5500', '500'], 'Passt es? Dazu keine Antwort: Breite muss größer als 0 sein.'],
    ['la = 0', ['4500', '1800', '0', '5500', '500'],
      'Passt es? Dazu keine Antwort: Achsenabstand muss größer als 0 sein.'],
    ['R < 0', ['4500', '1800', '2700', '-5500', '500'], 'Passt es? Dazu keine Antwort: Radius muss größer als 0 sein.'],
    ['la = L', ['4500', '1800', '4500', '5500', '500'],
      'Passt es? Dazu keine Antwort: Der Achsenabstand muss kürzer sein als das Auto.'],
    ['B = L', ['4500', '4500', '2700', '5500', '500'],
      'Passt es? Dazu keine Antwort: Die Breite muss kleiner sein als die Länge.'],
    ['a guide that failed', ['4500', '1800', '2700', '2e9', '2e9'],
      'Passt es? Dazu keine Antwort: Für diese Maße gibt es keine Anleitung.'],
  ];
  for (const [name, texts, fit] of cases) {
    it(`${name}: "${fit}"`, async () => {
      const { page } = visit;
      await calculate(page, texts, { gap: '7000' });
      const now = await shown(page);
      assert.equal(now.guides[0].fit, fit);
      assert.equal(now.besideGap, fit);
      assert.equal(await page.$eval('.result .fit', (line) => line.className), 'fit none');
    });
  }

  it('in English', async () => {
    const { page } = visit;
    await calculate(page, ['4500', '4500', '2700', '5500', '500'], { gap: '7000' });
    await setLanguage(page, 'en');
    assert.equal((await shown(page)).guides[0].fit, 'Does it fit? No answer: the width must be less than the length.');
    await setLanguage(page, 'de');
  });
});

describe('failures and hints that say what is wrong', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  it('a negative width says so, and marks the width', async () => {
    const { page } = visit;
    await calculate(page, ['4500', '-1800', '2700', '5500', '500']);
    const { failure } = await shown(page);
    assert.deepEqual([failure.plain, failure.hints, failure.invalid, failure.focused],
      ['Breite ist negativ: Die Maße eines Autos sind positiv.', [], ['B'], 'B']);
    await setLanguage(page, 'en');
    assert.equal((await shown(page)).failure.plain, 'Width is negative: a car\'s dimensions are positive.');
    await setLanguage(page, 'de');
  });

  it('metres typed in a German browser: one hint, not one for each grouped text', async () => {
    const { page } = visit;
    await calculate(page, ['4,284', '1,789', '2,636', '5,450', '0,5']);
    assert.deepEqual((await shown(page)).guides[0].hints, ['Länge, Breite, Achsenabstand, Radius und Sicherheitsabstand '
      + 'sehen nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm).']);
  });

  it('a radius typed as the turning circle is asked about, beside the failure it causes', async () => {
    const { page } = visit;
    const before = (await shown(page)).guides.length;
    await calculate(page, compact, { turning: 'circle' });
    const { guides, failure } = await shown(page);
    assert.deepEqual([failure.plain, failure.hints], ['Der Radius ist zu klein für Breite und Achsenabstand dieses Autos.',
      ['Ein Wendekreis unter 6 m ist ungewöhnlich: Ist das der Radius? Dann bitte „Radius“ wählen.']]);
    assert.equal(guides.length, before, 'no guide');
    await setLanguage(page, 'en');
    assert.deepEqual((await shown(page)).failure.hints,
      ['A turning circle below 6 m is unusual: is it the turning radius? Then please choose "Turning radius".']);
    await setLanguage(page, 'de');
  });

  const outsized = [
    ['10^25 as 1e25', ['1e25', '1800', '2700', '5500', '500'], ['L']],
    ['10^25 in digits', ['4500', '1800', '2700', `1${'0'.repeat(25)}`, '500'], ['R']],
    ['4284000000', ['4284000000', '1789', '2636', '5450', '500'], ['L']],
  ];
  for (const [name, texts, invalid] of outsized) {
    it(`${name} marks its field`, async () => {
      const { page } = visit;
      await calculate(page, texts);
      const { failure } = await shown(page);
      assert.deepEqual([failure.invalid, failure.focused, failure.plain], [invalid, invalid[0],
        'Die Maße ergeben Zahlen, die für eine Anleitung zu groß sind. Stimmen die Einheiten (mm)?']);
    });
  }

  it('in English the English words, the core\'s German line behind "Details"; in German it shows as it is', async () => {
    const { page } = visit;
    await calculate(page, ['abc', '1800', '2700', '5500', '500']);
    let { failure } = await shown(page);
    assert.deepEqual([failure.plain, failure.coreVisible, failure.disclosure],
      ['Länge: „abc“ ist keine Zahl.', true, null]);
    await setLanguage(page, 'en');
    ({ failure } = await shown(page));
    assert.deepEqual([failure.plain, failure.core, failure.coreVisible, failure.disclosure, failure.disclosureTappable],
      ['Length: "abc" is not a number.', '\'abc\' ist kein gültiger Fließkommawert.', false, 'Details', true]);
    await page.click('#failure-details summary');
    assert.equal((await shown(page)).failure.coreVisible, true);
    await setLanguage(page, 'de');
    await calculate(page, typical);
  });
});

describe('in an English browser', () => {
  let english;
  let visit;
  before(async () => {
    english = await launchBrowser({ locale: 'en-GB' });
    visit = await open(english);
  });
  after(async () => {
    await close(visit);
    await english?.close();
  });

  it('"4,284" is asked about: thousands, or decimals?', async () => {
    const { page } = visit;
    await calculate(page, ['4,284', '1789', '2636', '5450', '500']);
    const { failure } = await shown(page);
    assert.deepEqual([failure.plain, failure.invalid, failure.coreVisible], ['Length: "4,284" is not a number. Did you '
      + 'mean 4284 or 4.284? Please type it without a thousands separator; the decimal separator here is ".".', ['L'], false]);
  });

  it('and so is a gap of "6,500"', async () => {
    const { page } = visit;
    await calculate(page, compact, { gap: '6,500' });
    assert.equal((await shown(page)).guides[0].fit, 'Gap: "6,500" is not a number. Did you mean 6500 or 6.500? Please type '
      + 'it without a thousands separator; the decimal separator here is ".".');
  });
});

// The guide's manoeuvre from the core's figures: the fit line in moves with the stop
// and its margins, the warnings a careful driver needs, the steering in every step.
const guideNow = (page) => page.$eval('.result', (article) => ({
  lines: article.querySelector('.lines').textContent.split('\n'),
  fit: article.querySelector('.fit').hidden ? null : article.querySelector('.fit').textContent,
  // As a reader sees them: none while their list is hidden.
  warnings: [...article.querySelectorAll('.warnings li')].filter((item) => item.checkVisibility())
    .map((item) => item.textContent),
  phase: article.querySelector('.phase')?.textContent ?? null,
}));

// The phase captions of the newest guide's drawing, stepping through its three phases.
async function phaseCaptions(page) {
  const newest = await page.$('.result');
  const captions = [];
  for (const step of await newest.$$('.step')) {
    await step.click();
    captions.push(await newest.$eval('.phase', (phase) => phase.textContent));
  }
  return captions;
}

describe('the fit line in moves, with the stop and its margins', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  const compactFits = (kerb, front, rear) => `Passt in einem Zug: Halten Sie mit Ihrem Heck 1106 mm hinter dem Heck des `
    + `Fahrzeugs ${kerb} von Ihnen – vorne bleiben ${front} mm, hinten ${rear} mm.`;
  const cases = [
    ['one move, right', compact, '7000', 'right', 'de', compactFits('rechts', 395, 394)],
    ['one move, left', compact, '7000', 'left', 'de', compactFits('links', 395, 394)],
    ['one move, in English on the left', typical, '7000', 'left', 'en', 'Fits in one move: stop with your rear 1184 mm '
      + 'behind the rear of the car on your left – 292 mm remain in front and behind.'],
    // The guide prints 6210 for 6210.4: the line says so, rather than "1 mm missing".
    ['the printed minimum, short of the exact one', compact, '6210', 'right', 'de', 'Passt in 3 Zügen, vor und zurück; '
      + 'es passt in einem Zug ab 6210,4 mm (die Anleitung nennt abgerundet 6210 mm).'],
    ['the same in English', compact, '6210', 'left', 'en', 'Fits in 3 moves, forward and back; it fits in one move from '
      + '6210.4 mm (the guide gives 6210 mm, rounded down).'],
    ['not even in several moves', typical, '4600', 'right', 'de', 'Zu kurz, auch in mehreren Zügen: Es passt in 5 Zügen '
      + 'ab 5219 mm, in 3 Zügen ab 5542 mm, in einem Zug ab 6415,2 mm (die Anleitung nennt abgerundet 6415 mm).'],
    ['no longer than the car', typical, '4500', 'right', 'en', 'Too short: the gap is no longer than your car.'],
  ];
  for (const [name, texts, gap, kerb, lang, line] of cases) {
    it(`${name}: "${line}"`, async () => {
      const { page } = visit;
      await setLanguage(page, lang);
      if (await page.$eval('#kerb-left', (box) => box.checked) !== (kerb === 'left')) await page.click('#kerb-left');
      await calculate(page, texts, { gap });
      assert.equal((await guideNow(page)).fit, line);
      assert.equal((await shown(page)).besideGap, line);
    });
  }

  it('the verdict\'s colour says how it fits', async () => {
    const { page } = visit;
    await setLanguage(page, 'de');
    const verdicts = [];
    for (const gap of ['7000', '6000', '4600']) {
      await calculate(page, typical, { gap });
      verdicts.push(await page.$eval('.result .fit', (line) => line.className));
    }
    assert.deepEqual(verdicts, ['fit fits', 'fit moves', 'fit short']);
  });
});

describe('the warnings when they apply, and the steering in every step', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  it('a safety distance too small for the first arc, with the smallest that works; the street; the kerb; the angle',
    async () => {
      const { page } = visit;
      await calculate(page, ['4500', '1800', '2700', '5500', '0']);
      assert.deepEqual((await guideNow(page)).warnings, [
        'Achtung: Beim Zurücksetzen mit vollem Einschlag stößt Ihr Auto an das Fahrzeug rechts von Ihnen; es braucht '
          + 'einen Sicherheitsabstand von mindestens 27 mm.',
        'Neben den parkenden Fahrzeugen braucht das Einparken 2509 mm Fahrbahnbreite.',
        'Ihr Auto ragt beim Einparken bis zu 327 mm über den Bordstein: Achten Sie auf Pfosten, Mauern und hohe '
          + 'Bordsteine.',
        'Genau sind es 39,7 Grad; die Anleitung nennt 39.',
        'Wer genau 39 Grad dreht, steht am Ende 65 mm vom Bordstein entfernt und streift beim Gegenlenken das Fahrzeug '
          + 'rechts von Ihnen um 37 mm: Halten Sie dafür 37 mm weiter hinten, als die Anleitung sagt.',
      ]);
      await page.click('#kerb-left');
      await setLanguage(page, 'en');
      assert.deepEqual((await guideNow(page)).warnings.slice(0, 2), [
        'Caution: reversing at full lock, your car comes down on the car on your left; it takes a safety distance of at '
          + 'least 27 mm.',
        'Beside the parked cars the manoeuvre needs 2509 mm of road width.',
      ]);
      await page.click('#kerb-left');
      await setLanguage(page, 'de');
    });

  it('the angle beyond 90°: the warning, and no verdict on the gap', async () => {
    const { page } = visit;
    await calculate(page, ['4500', '1800', '2700', '3300', '500'], { gap: '7000' });
    const now = await guideNow(page);
    assert.deepEqual([now.fit, now.warnings], ['Passt es? Dazu keine Antwort: Um 90 Grad oder mehr dreht kein Auto in '
      + 'einem Zug.', ['Achtung: Ihr Auto müsste sich um 98,8 Grad drehen, mehr als 90: So weit dreht kein Auto in '
      + 'einem Zug.']]);
  });

  it('no warnings for a guide that failed', async () => {
    const { page } = visit;
    await calculate(page, ['4500', '1800', '2700', '2e9', '2e9']);
    assert.deepEqual((await guideNow(page)).warnings, []);
    assert.equal(await page.$eval('.result .warnings', (list) => list.hidden), true);
  });

  it('the steering wheel in every step, mirrored on the left, in either language', async () => {
    const { page } = visit;
    await calculate(page, typical);
    assert.deepEqual(await phaseCaptions(page), [
      '1 Lenkrad gerade: fahren, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht',
      '2 Lenkrad ganz nach rechts: zurücksetzen, bis sich Ihr Auto um 45 Grad gedreht hat',
      '3 Lenkrad ganz nach links: zurücksetzen, bis Ihr Auto parallel zur Straße steht']);
    await page.click('#kerb-left');
    await setLanguage(page, 'en');
    assert.deepEqual(await phaseCaptions(page), [
      '1 Steering wheel straight: drive on until your rear is 891 mm behind the rear of the car on your left',
      '2 Steering wheel all the way to the left: reverse until your car has turned by 45 degrees',
      '3 Steering wheel all the way to the right: reverse until your car is parallel to the road']);
    await page.click('#kerb-left');
    await setLanguage(page, 'de');
  });
});
