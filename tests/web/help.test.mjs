// The page's help around the core, in the browser of this run: errors in plain words,
// "does it fit?", turning circle or radius, saved cars, hints, a page that never gets
// stuck (loading, failure to load, caps, the newest guides only, versioned offline
// copies) and its Content-Security-Policy.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { appendFile, readFile, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { launchBrowser, openPage, servePage, waitUntil } from './browser.mjs';
import { copiesOfPage, makeBuild } from './builds.mjs';
import { calculate, setLanguage } from './page_steps.mjs';
import { fitsIn6000, fitsIn7000 } from './worked_example.mjs';

const pageFolder = process.env.PARKANLEITUNG_WEB_PAGE;
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const ids = ['L', 'B', 'la', 'R', 'd'];
const typical = ['4500', '1800', '2700', '5500', '500'];
const typicalLines = [
  'Die Parklücke muss mindestens eine Größe von 6415 mm haben.', '',
  'Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht.', '',
  'Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um 45 Grad gedreht hat.', '',
  'Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder parallel zur '
    + 'Straße steht!',
];

let browser;
let server;
before(async () => {
  server = await servePage(pageFolder);
  browser = await launchBrowser({ locale: 'de-DE' });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A page at url with the core loaded; it records every CSP violation and page error.
async function open({ url = server.url, ready = true, width, height } = {}) {
  const page = await openPage(await browser.createBrowserContext(), { width, height });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.evaluateOnNewDocument(() => {
    globalThis.violations = [];
    document.addEventListener('securitypolicyviolation',
      (event) => globalThis.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  await page.goto(url);
  if (ready) await page.waitForSelector('#go[aria-busy="false"]');
  return { page, problems };
}

// What must hold at the end of every visit: no CSP violation, no uncaught error.
async function close({ page, problems }) {
  assert.deepEqual(await page.evaluate(() => globalThis.violations), []);
  assert.deepEqual(problems, []);
  await page.browserContext().close();
}

const newest = (page) => page.evaluate(() => {
  const article = document.querySelector('.result');
  return article && {
    lines: article.querySelector('.lines').textContent.split('\n'),
    fit: [...article.querySelectorAll('.fit')].find((line) => !line.hidden)?.textContent ?? null,
    hints: [...article.querySelectorAll('.hints li')].map((item) => item.textContent),
    inputs: [...article.querySelectorAll('.inputs .input')].map((input) => input.textContent),
    drawing: [...article.querySelectorAll('.drawing svg text')].map((text) => text.textContent),
  };
});

const guides = (page) => page.$$eval('.result', (all) => all.length);

const failure = (page) => page.evaluate(() => (document.getElementById('failure').hidden ? null : {
  plain: document.getElementById('failure-plain').textContent,
  core: document.getElementById('failure-message').textContent,
  invalid: [...document.querySelectorAll('[aria-invalid="true"]')].map((input) => input.id),
  focused: document.activeElement.id,
  earlier: document.querySelectorAll('.result.earlier').length,
  earlierNote: !document.getElementById('earlier-note').hidden,
  // The plain words right below the marked field, where a phone's screen shows them.
  besideField: [...document.querySelectorAll('.field-error')].map((note) => ({
    field: note.previousElementSibling.querySelector('input').id, text: note.textContent,
  })),
}));

describe('errors in plain words', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  const coreNaN = (text) => `'${text}' ist kein gültiger Fließkommawert.`;
  // Texts; the plain message; the core's message; the field marked, or none.
  const notRead = [
    [['abc', '1800', '2700', '5500', '500'], 'Länge: „abc“ ist keine Zahl.', coreNaN('abc'), 'L'],
    [['4500', 'abc', '2700', '5500', '500'], 'Breite: „abc“ ist keine Zahl.', coreNaN('abc'), 'B'],
    // The core reads la before B: it names the wheelbase's text.
    [['4500', 'y', 'x', '5500', '500'], 'Achsenabstand: „x“ ist keine Zahl.', coreNaN('x'), 'la'],
    [['4500', 'x', 'x', '5500', '500'], 'Achsenabstand: „x“ ist keine Zahl.', coreNaN('x'), 'la'],
    [['4500', '1800', '2700', '55OO', '500'], 'Radius: „55OO“ ist keine Zahl.', coreNaN('55OO'), 'R'],
    [['4500', '1800', '2700', '5500', ''], 'Sicherheitsabstand: Das Feld ist leer, bitte eine Zahl eingeben.', coreNaN(''), 'd'],
    [['  ', '', '', '', ''], 'Länge: Das Feld ist leer, bitte eine Zahl eingeben.', coreNaN('  '), 'L'],
    [['4500.5', '1800', '2700', '5500', '500'], 'Länge: „4500.5“ ist keine Zahl. Das Dezimaltrennzeichen ist hier „,“.',
      coreNaN('4500.5'), 'L'],
    [['4500', '1800', '2700', '5500', '1e400'], 'Sicherheitsabstand: „1e400“ ist zu groß.', 'Überlauf bei Fließkommaoperation.', 'd'],
    [['4500', '1800', `${'9'.repeat(70)}x`, '5500', '500'], `Achsenabstand: „${'9'.repeat(60)}…“ ist keine Zahl.`,
      coreNaN(`${'9'.repeat(70)}x`), 'la'],
  ];
  for (const [texts, plain, core, field] of notRead) {
    it(`${JSON.stringify(texts)}: "${plain}", ${field} marked and focused, the core's message beneath`, async () => {
      const { page } = visit;
      await calculate(page, typical);
      const earlier = await guides(page);
      await calculate(page, texts);
      assert.deepEqual(await failure(page),
        { plain, core, invalid: [field], focused: field, earlier, earlierNote: true, besideField: [{ field, text: plain }] });
    });
  }

  // Each step of the calculation that can fail, told apart by what its working reached;
  // figures too large for a guide mark the fields beyond any car.
  const failed = [
    ['radius below the wheelbase', ['4500', '1800', '2700', '2600', '500'], 'radius',
      'Der Radius muss größer sein als der Achsenabstand.', 'Fehler bei Fließkommaoperation.'],
    ['turning circle below twice the wheelbase', ['4500', '1800', '2700', '5200', '500'], 'circle',
      'Der Wendekreis muss größer sein als der doppelte Achsenabstand.', 'Fehler bei Fließkommaoperation.'],
    ['too wide for the radius', ['4500', '1800', '1000', '1000', '500'], 'radius',
      'Für diesen Radius ist das Auto zu breit: Breite, Achsenabstand und Radius passen nicht zusammen.',
      'Fehler bei Fließkommaoperation.'],
    ['no angle: the denominator is zero', ['4000', '1200', '800', '1000', '300'], 'radius',
      'Breite, Achsenabstand und Radius passen nicht zusammen: Aus ihnen ergibt sich kein Drehwinkel.',
      'Fließkommadivision durch Null.'],
    ['radius too small for width and wheelbase', ['4500', '1800', '2700', '2700', '500'], 'radius',
      'Der Radius ist zu klein für Breite und Achsenabstand dieses Autos.', 'Fehler bei Fließkommaoperation.'],
    ['too far sideways', ['4500', '1800', '2700', '3000', '0'], 'radius',
      'Breite und Sicherheitsabstand sind zusammen zu groß für diesen Radius: Zwei Bögen bringen das Auto nicht so weit '
        + 'zur Seite.', 'Fehler bei Fließkommaoperation.'],
    ['figures beyond a guide', ['4500', '1800', '2700', '2e9', '2e9'], 'radius',
      'Die Maße ergeben Zahlen, die für eine Anleitung zu groß sind. Stimmen die Einheiten (mm)?',
      'Fehler bei Fließkommaoperation.', ['R', 'd']],
    ['beyond the 6-byte real', ['1e39', '1800', '2700', '5500', '500'], 'radius',
      'Die Maße ergeben Zahlen, die für eine Anleitung zu groß sind. Stimmen die Einheiten (mm)?',
      'Überlauf bei Fließkommaoperation.', ['L']],
  ];
  for (const [name, texts, turning, plain, core, invalid = []] of failed) {
    it(`${name}: "${plain}", ${invalid[0] ?? 'the message'} focused, earlier guides marked`, async () => {
      const { page } = visit;
      await calculate(page, typical);
      const earlier = await guides(page);
      await calculate(page, texts, { turning });
      assert.deepEqual(await failure(page), { plain, core, invalid, focused: invalid[0] ?? 'failure-plain', earlier,
        earlierNote: true, besideField: invalid.slice(0, 1).map((field) => ({ field, text: plain })) });
    });
  }

  it('the lines a failure leaves are the newest guide, not marked as earlier', async () => {
    const { page } = visit;
    await calculate(page, typical);
    const earlier = await guides(page);
    await calculate(page, ['4500', '1800', '2700', '2e9', '2e9']);
    assert.deepEqual((await newest(page)).lines, ['Die Parklücke muss mindestens eine Größe von 2685082 mm haben.', '']);
    assert.equal(await page.$eval('.result', (article) => article.classList.contains('earlier')), false);
    assert.equal((await failure(page)).earlier, Math.min(earlier, 19));
  });

  it('closing the message unmarks the field and the earlier guides; the next click clears them too', async () => {
    const { page } = visit;
    await calculate(page, ['4500', 'abc', '2700', '5500', '500']);
    await page.click('#failure-close');
    assert.equal(await failure(page), null);
    assert.deepEqual(await page.$$eval('[aria-invalid="true"], .result.earlier, .field-error', (nodes) => nodes.length), 0);
    assert.equal(await page.$eval('#earlier-note', (note) => note.hidden), true);
    await calculate(page, ['4500', 'abc', '2700', '5500', '500']);
    await calculate(page, typical);
    assert.equal(await failure(page), null);
    assert.deepEqual(await page.$$eval('[aria-invalid="true"], .result.earlier, .field-error', (nodes) => nodes.length), 0);
  });

  // What was typed shows as parkcalc's terminal shows it, in the plain words, beside
  // the field and in the core's message: a right-to-left override cannot make "0054"
  // read as "4500", nor a typed backslash pass for an escape.
  const typedControls = [
    ['a right-to-left override', ['\u202E0054', '1800', '2700', '5500', '500'], 'L',
      'Länge: „\\u202e0054“ ist keine Zahl.', "'\\u202e0054'"],
    ['a bell', ['4500', 'a\u0007b', '2700', '5500', '500'], 'B', 'Breite: „a\\ab“ ist keine Zahl.', "'a\\ab'"],
    ['a C1 control', ['4500', '1800', '2700', '55\u009b00', '500'], 'R',
      'Radius: „55\\u009b00“ ist keine Zahl.', "'55\\u009b00'"],
    ['a backslash', ['4500', '1800', '2700', '5500', '\\x41'], 'd',
      'Sicherheitsabstand: „\\\\x41“ ist keine Zahl.', "'\\\\x41'"],
  ];
  for (const [name, texts, field, plain, quoted] of typedControls) {
    it(`${name} in ${field}: shown escaped`, async () => {
      const { page } = visit;
      await calculate(page, texts);
      const { plain: shownPlain, core, besideField } = await failure(page);
      assert.deepEqual({ plain: shownPlain, core, besideField },
        { plain, core: `${quoted} ist kein gültiger Fließkommawert.`, besideField: [{ field, text: plain }] });
    });
  }

  it('in English, the same failures in English, the core\'s message unchanged', async () => {
    const { page } = visit;
    await calculate(page, ['4500', 'abc', '2700', '5500', '500']);
    await setLanguage(page, 'en');
    assert.equal((await failure(page)).plain, 'Width: "abc" is not a number.');
    await calculate(page, ['4500', '1800', '2700', '2600', '500']);
    assert.deepEqual([(await failure(page)).plain, (await failure(page)).core],
      ['The turning radius must be larger than the wheelbase.', 'Fehler bei Fließkommaoperation.']);
    await setLanguage(page, 'de');
    assert.equal((await failure(page)).plain, 'Der Radius muss größer sein als der Achsenabstand.');
  });
});

describe('"Passt es?"', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  // The first worked example's minimum space as the core stored it, its shortest
  // decimal, and the double one unit in the last place below it.
  async function minimumSpace(page) {
    return page.evaluate(async () => {
      const { core: loaded } = await import(new URL('loader.js', document.baseURI));
      const core = await loaded;
      const lmin = JSON.parse(core.clickWith('4500', '1800', '2700', '5500', '500', ',', false)).working.Lmin;
      const bits = new DataView(new ArrayBuffer(8));
      bits.setFloat64(0, lmin);
      bits.setBigUint64(0, bits.getBigUint64(0) - 1n);
      return { lmin, below: bits.getFloat64(0) };
    });
  }

  it('the worked example: 7000 mm fits in one move, 6000 mm in three, each from the exact minimum', async () => {
    const { page } = visit;
    const noMargin = (stop) => `Passt in einem Zug: Halten Sie mit Ihrem Heck ${stop} mm hinter dem Heck des Fahrzeugs `
      + 'rechts von Ihnen – vorne und hinten bleiben je 0 mm.';
    for (const [gap, line] of [['7000', fitsIn7000.de], ['6000', fitsIn6000.de], [' 7000 ', fitsIn7000.de],
      ['7e3', fitsIn7000.de], ['6416', noMargin(892)], ['6415', fitsIn6000.de], ['6415,2', noMargin(891)],
      ['6415,1', fitsIn6000.de], ['0', 'Zu kurz: Die Lücke ist nicht länger als Ihr Auto.']]) {
      await calculate(page, typical, { gap });
      const shown = await newest(page);
      assert.equal(shown.fit, line, gap);
      assert.deepEqual(shown.lines, typicalLines);
      assert.equal(shown.inputs.at(-1), `Parklücke (optional) ${gap}`);
    }
  });

  it('at the boundary: the minimum space itself fits in one move, one unit below it not', async () => {
    const { page } = visit;
    const { lmin, below } = await minimumSpace(page);
    assert.equal(lmin, 6415.18947747801);
    await calculate(page, typical, { gap: String(lmin).replace('.', ',') });
    assert.equal((await newest(page)).fit, 'Passt in einem Zug: Halten Sie mit Ihrem Heck 891 mm hinter dem Heck des '
      + 'Fahrzeugs rechts von Ihnen – vorne und hinten bleiben je 0 mm.');
    await calculate(page, typical, { gap: String(below).replace('.', ',') });
    assert.match((await newest(page)).fit, / Zügen, vor und zurück; es passt in einem Zug ab 6415,2 mm /);
  });

  it('counts from the exact difference, never a millimetre toward the unsafe side', async () => {
    const { page } = visit;
    const lines = await page.evaluate(async (gaps) => {
      const { core: loaded } = await import(new URL('loader.js', document.baseURI));
      const core = await loaded;
      return gaps.map((gap) => core.sentences('4500', '1800', '2700', '5500', '500', ',', false, gap, 'de', 'right')
        .fit.line);
    }, ['4503599627370497', '9007199254740992']);
    // As `parkcalc --gap` prints them: 2^52 + 1, whose margins a double holds to quarters
    // only, each cut toward the safe side; 2^53, beyond the lengths a gap may have.
    assert.deepEqual(lines, ['Passt in einem Zug: Halten Sie mit Ihrem Heck 2251799813682932 mm hinter dem Heck des '
      + 'Fahrzeugs rechts von Ihnen – vorne bleiben 2251799813682040 mm, hinten 2251799813682041 mm.',
    'Parklücke: „9007199254740992“ ist zu groß.']);
  });

  it('a gap that is not a number says so on its line, read as the core reads the five', async () => {
    const { page } = visit;
    for (const [gap, line] of [['abc', 'Parklücke: „abc“ ist keine Zahl.'], ['7.000', 'Parklücke: „7.000“ ist keine Zahl. '
      + 'Meinten Sie 7000 oder 7,000? Bitte ohne Tausendertrennzeichen eingeben; das Dezimaltrennzeichen ist hier „,“.'],
      ['1e400', 'Parklücke: „1e400“ ist zu groß.'],
      [`${'9'.repeat(70)}x`, `Parklücke: „${'9'.repeat(60)}…“ ist keine Zahl.`]]) {
      await calculate(page, typical, { gap });
      const shown = await newest(page);
      assert.equal(shown.fit, line);
      assert.deepEqual(shown.lines, typicalLines, 'the guide stands');
      assert.equal(await failure(page), null);
    }
  });

  it('a gap typed with a bidirectional control shows escaped on its line, in its title and among the inputs', async () => {
    const { page } = visit;
    await calculate(page, typical, { gap: '7\u2066000' });
    const shown = await newest(page);
    assert.deepEqual([shown.fit, await page.$eval('.result .fit', (line) => line.title), shown.inputs.at(-1)],
      ['Parklücke: „7\\u2066000“ ist keine Zahl.', "'7\\u2066000' ist kein gültiger Fließkommawert.",
        'Parklücke (optional) 7\\u2066000']);
  });

  it('no line without a gap, no verdict without a minimum space; in English the English line', async () => {
    const { page } = visit;
    await calculate(page, typical);
    assert.equal((await newest(page)).fit, null);
    await calculate(page, ['4500', '1800', '2700', '-5500', '500'], { gap: '7000' });
    assert.equal((await newest(page)).fit, 'Passt es? Dazu keine Antwort: Radius muss größer als 0 sein.');
    await calculate(page, typical, { gap: '7000' });
    await calculate(page, typical, { gap: '6000' });
    await setLanguage(page, 'en');
    assert.deepEqual(await page.$$eval('.result .fit', (lines) => lines.slice(0, 2).map((line) => line.textContent)),
      [fitsIn6000.en, fitsIn7000.en]);
    await setLanguage(page, 'de');
  });
});

describe('turning circle or radius', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  // The worked examples: a turning circle of twice the radius gives the very same lines.
  const cars = [
    [['4500', '1800', '2700', '5500', '500'], '11000'],
    [['4000', '1700', '2500', '5000', '300'], '10000'],
    [['4800', '1850', '2850', '5900', '400'], '11800'],
    [['3600', '1600', '2300', '4800', '200'], '9600'],
    [['4000', '1700', '2500', '6500', '800'], '13000'],
    [['4500', '1800', '2700', '5500', '0'], '11000'],
    [['-3000', '1800', '2700', '5500', '500'], '11000'],
    [['4500', '1800', '2700', '-5500', '500'], '-11000'],
    [['4500', '-1000', '-2000', '-2000', '2000'], '-4000'],
    [['4500', '1800', '2700', '5500,25', '500'], '11000,5'],
    [['4500', '1800', '2700', '5,5e3', '500'], '1,1e4'],
  ];
  for (const [texts, circle] of cars) {
    it(`Wendekreis ${circle} gives the lines of Radius ${texts[3]}`, async () => {
      const { page } = visit;
      await calculate(page, texts);
      const byRadius = await newest(page);
      await calculate(page, [...texts.slice(0, 3), circle, texts[4]], { turning: 'circle' });
      const byCircle = await newest(page);
      assert.deepEqual(byCircle.lines, byRadius.lines);
      assert.deepEqual(byCircle.drawing, byRadius.drawing, 'the drawing too');
      assert.ok(byRadius.lines.length > 0);
      assert.equal(byCircle.inputs[3], `Wendekreis ${circle}`);
      assert.equal(byRadius.inputs[3], `Radius ${texts[3]}`);
    });
  }

  it('the page says which one it computes with, in the label and a note', async () => {
    const { page } = visit;
    const shown = () => page.evaluate(() => [document.getElementById('R').labels[0].textContent,
      document.getElementById('turning-note').textContent]);
    await page.click('input[name="turning"][value="circle"]');
    assert.deepEqual(await shown(),
      ['Wendekreis', 'Wendekreis W aus dem Datenblatt; die Seite rechnet mit dem Radius R = W / 2.']);
    await setLanguage(page, 'en');
    assert.deepEqual(await shown(),
      ['Turning circle', 'Turning circle W from the spec sheet; the page computes with the radius R = W / 2.']);
    await page.click('input[name="turning"][value="radius"]');
    assert.deepEqual(await shown(), ['Turning radius', 'The page computes with this radius (half the turning circle).']);
    await setLanguage(page, 'de');
    assert.deepEqual(await shown(), ['Radius', 'Die Seite rechnet mit diesem Radius (halber Wendekreis).']);
  });

  it('every field says what it is; the help says where to find it, opened by keyboard, with a diagram', async () => {
    const { page } = visit;
    // Each field's short note is read out with it.
    const notes = await page.evaluate(() => ['L', 'B', 'la', 'R', 'd', 'gap'].map((id) => {
      const described = document.getElementById(id).getAttribute('aria-describedby').split(' ');
      return described.map((note) => document.getElementById(note)).filter((note) => note.classList.contains('field-note'))
        .map((note) => note.innerText).join('');
    }));
    for (const [i, words] of [[0, 'Stoßstange'], [1, 'Außenspiegel'], [2, 'Radstand'], [3, 'Radius'],
      [4, 'Abstand zum geparkten Auto'], [5, 'Passt es?']]) {
      assert.ok(notes[i].includes(words), `${words} in "${notes[i]}"`);
    }
    const help = await page.$$eval('#diagram dd [lang="de"]', (all) => all.map((dd) => dd.textContent));
    for (const [i, words] of [[0, 'Zulassungsbescheinigung Teil I (Feld 18)'], [1, 'Feld 19'], [2, '„Radstand“'],
      [3, 'R = W / 2; die Halbierung ist exakt'], [4, 'seitliche Abstand zum geparkten Auto'], [5, 'in einem Zug']]) {
      assert.ok(help[i].includes(words), `${words} in "${help[i]}"`);
    }
    assert.equal(await page.$eval('#la', (input) => input.labels[0].textContent), 'Achsenabstand (Radstand)');
    assert.equal(await page.$eval('#diagram svg', (svg) => svg.getAttribute('role')), 'img');
    // Back from the first field past the choice of the turning figure to the help.
    await page.focus('#L');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.parentElement.id), 'diagram');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#diagram', (details) => details.open), true);
  });
});

describe('hints that do not block', () => {
  let visit;
  before(async () => { visit = await open(); });
  after(async () => { await close(visit); });

  // Ordinary cars: the worked examples and real ones (length, width, wheelbase, half the
  // turning circle of their data sheets, a safety gap), which must get no hint at all.
  const ordinary = [
    ['worked example', ['4500', '1800', '2700', '5500', '500']],
    ['worked example, small', ['4000', '1700', '2500', '5000', '300']],
    ['worked example, 6829.977', ['4800', '1850', '2850', '5900', '400']],
    ['worked example, short', ['3600', '1600', '2300', '4800', '200']],
    ['worked example, "vor"', ['4000', '1700', '2500', '6500', '800']],
    ['worked example, no gap', ['4500', '1800', '2700', '5500', '0']],
    ['VW Golf', ['4284', '1789', '2636', '5450', '500']],
    ['VW Polo', ['4074', '1751', '2552', '5300', '400']],
    ['Opel Corsa', ['4060', '1765', '2538', '5400', '500']],
    ['Fiat 500', ['3571', '1627', '2300', '4650', '400']],
    ['Smart fortwo', ['2695', '1663', '1873', '3475', '300']],
    ['BMW 3er', ['4709', '1827', '2851', '5700', '600']],
    ['Mercedes E-Klasse', ['4949', '1880', '2961', '5800', '600']],
    ['VW Passat Variant', ['4917', '1849', '2841', '5850', '500']],
    ['Skoda Octavia', ['4689', '1829', '2686', '5450', '500']],
    ['Tesla Model 3', ['4720', '1850', '2875', '5800', '500']],
    ['VW Multivan', ['4904', '1904', '3000', '5950', '700']],
    ['Mercedes Sprinter, long', ['6967', '2020', '4325', '7800', '800']],
    ['with decimals', ['4284,5', '1789,25', '2636', '5450', '500,']],
  ];
  for (const [name, texts] of ordinary) {
    it(`${name}: no hint, by radius and by turning circle`, async () => {
      const { page } = visit;
      await calculate(page, texts);
      assert.deepEqual((await newest(page)).hints, []);
      const circle = String(2 * Number(texts[3].replace(',', '.'))).replace('.', ',');
      await calculate(page, [...texts.slice(0, 3), circle, texts[4]], { turning: 'circle' });
      assert.deepEqual((await newest(page)).hints, []);
    });
  }

  const hinted = [
    ['metres', ['4,5', '1,8', '2,7', '5,5', '0,5'], 'radius',
      ['Länge, Breite, Achsenabstand, Radius und Sicherheitsabstand sehen nach Metern aus: Die Seite rechnet in '
        + 'Millimetern (4,5 m = 4500 mm).']],
    ['a turning circle in metres', ['4,5', '1,8', '2,7', '11', '0,5'], 'circle',
      ['Länge, Breite, Achsenabstand, Wendekreis und Sicherheitsabstand sehen nach Metern aus: Die Seite rechnet in '
        + 'Millimetern (4,5 m = 4500 mm).']],
    ['one field in metres', ['4500', '1800', '2,7', '5500', '500'], 'radius',
      ['Achsenabstand sieht nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm).']],
    ['centimetres', ['450', '180', '270', '550', '50'], 'radius',
      ['Länge, Breite, Achsenabstand und Radius sehen nach Zentimetern aus: Die Seite rechnet in Millimetern '
        + '(450 cm = 4500 mm).']],
    ['wheelbase longer than the car', ['2700', '1800', '4500', '5500', '500'], 'radius',
      ['Der Achsenabstand ist nicht kürzer als das Auto: Sind Felder vertauscht?']],
    ['width as long as the car', ['4500', '4500', '2700', '5500', '500'], 'radius',
      ['Die Breite ist nicht kleiner als die Länge: Sind Felder vertauscht?']],
    ['a negative length', ['-3000', '1800', '2700', '5500', '500'], 'radius',
      ['Negativ: Länge. Die Maße eines Autos sind positiv.']],
    ['negative values', ['4500', '-1000', '-2000', '-2000', '2000'], 'radius',
      ['Negativ: Breite, Achsenabstand und Radius. Die Maße eines Autos sind positiv.']],
    ['a turning circle typed as the radius', ['4500', '1800', '2700', '11000', '500'], 'radius',
      ['Ein Radius über 8 m ist ungewöhnlich: Ist das der Wendekreis? Dann bitte „Wendekreis“ wählen.']],
    ['"4,500" meant as 4500, one hint for its one cause', ['4,500', '1800', '2700', '5500', '500'], 'radius',
      ['Länge sieht nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm).']],
    ['a grouped width that no unit explains', ['4500', '3,500', '2700', '5500', '500'], 'radius',
      ['„3,500“ (Breite) liest die Seite als Dezimalzahl: „,“ trennt hier die Nachkommastellen. Tausender bitte '
        + 'ohne Trennzeichen eingeben.']],
  ];
  for (const [name, texts, turning, hints] of hinted) {
    it(`${name}: the hint above a guide computed exactly as without it`, async () => {
      const { page } = visit;
      await calculate(page, texts, { turning });
      const shown = await newest(page);
      assert.deepEqual(shown.hints, hints);
      assert.ok(shown.lines.length > 0);
      assert.equal(await failure(page), null);
      const lines = await page.evaluate(async (t, circle) => {
        const { core: loaded } = await import(new URL('loader.js', document.baseURI));
      const core = await loaded;
        return JSON.parse(core.clickWith(...t, ',', circle)).lines;
      }, texts, turning === 'circle');
      assert.deepEqual(shown.lines, lines);
    });
  }

  it('in English', async () => {
    const { page } = visit;
    await calculate(page, ['4,5', '1800', '2700', '11000', '500']);
    await setLanguage(page, 'en');
    assert.deepEqual((await newest(page)).hints, [
      'Length looks like metres: the page computes in millimetres (4.5 m = 4500 mm).',
      'A turning radius above 8 m is unusual: is it the turning circle? Then please choose "Turning circle".',
    ]);
    await setLanguage(page, 'de');
  });
});

describe('your cars', () => {
  const fields = (page) => page.evaluate(() => ['L', 'B', 'la', 'R', 'd', 'gap'].map((id) => document.getElementById(id).value));
  const listed = (page) => page.$$eval('#car-list option', (options) => options.slice(1).map((option) => option.textContent));
  const message = (page) => page.$eval('#cars-message', (node) => node.textContent);
  async function type(page, id, text) {
    await page.$eval(`#${id}`, (input) => { input.value = ''; });
    await page.type(`#${id}`, text);
  }

  it('a name with a bidirectional control shows escaped in the message that quotes it', async () => {
    const visit = await open();
    const { page } = visit;
    await page.$eval('#car-name', (input) => { input.value = '\u202EKombi'; });
    await page.click('#car-save');
    assert.equal(await message(page), '„\\u202eKombi“ gespeichert.');
    await close(visit);
  });

  it('saved under a name, picked, renamed and deleted; the last typed values back after a reload', async () => {
    const visit = await open();
    const { page } = visit;
    const kombi = ['4917', '1849', '2841', '11700', '500', '7000'];
    for (const [i, id] of ['L', 'B', 'la', 'R', 'd', 'gap'].entries()) await type(page, id, kombi[i]);
    await page.click('input[name="turning"][value="circle"]');
    await type(page, 'car-name', 'Unser Kombi');
    await page.click('#car-save');
    assert.equal(await message(page), '„Unser Kombi“ gespeichert.');
    for (const [i, id] of ['L', 'B', 'la', 'R', 'd', 'gap'].entries()) await type(page, id, [...typical, ''][i]);
    await page.click('input[name="turning"][value="radius"]');
    await type(page, 'car-name', 'Kleiner');
    await page.click('#car-save');
    assert.deepEqual(await listed(page), ['Unser Kombi', 'Kleiner']);

    await page.select('#car-list', 'Unser Kombi');
    assert.deepEqual(await fields(page), kombi);
    assert.equal(await page.$eval('input[name="turning"]:checked', (choice) => choice.value), 'circle');
    await calculate(page, kombi.slice(0, 5), { gap: '7000', turning: 'circle' });
    assert.equal((await newest(page)).inputs[3], 'Wendekreis 11700');

    await type(page, 'car-name', 'Der Kombi');
    await page.click('#car-rename');
    assert.deepEqual(await listed(page), ['Der Kombi', 'Kleiner']);
    assert.equal(await message(page), 'Umbenannt in „Der Kombi“.');

    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await fields(page), kombi, 'the last values typed');
    assert.deepEqual(await listed(page), ['Der Kombi', 'Kleiner']);
    await page.select('#car-list', 'Kleiner');
    await page.click('#car-delete');
    assert.deepEqual(await listed(page), ['Der Kombi']);
    assert.equal(await message(page), '„Kleiner“ gelöscht.');
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await listed(page), ['Der Kombi']);
    assert.equal(await message(page), '');
    await close(visit);
  });

  // Stored data edited by hand, from elsewhere or cut short: passed over with a message;
  // what is sound stays, and the page calculates and saves as before.
  const damaged = [
    ['not JSON', { 'parkanleitung.cars': '{"cars":[' }, []],
    ['no list', { 'parkanleitung.cars': '{"cars":"Kombi"}' }, []],
    ['an array', { 'parkanleitung.cars': '[1,2]' }, []],
    ['a name that is a number', { 'parkanleitung.cars': '{"cars":[{"name":5,"texts":{}}]}' }, []],
    ['one sound car among bad ones', {
      'parkanleitung.cars': JSON.stringify({ cars: [{ name: 'Gut', texts: { L: '4500' }, turning: 'radius' },
        { name: 'Zahl', texts: { L: 4500 } }, { name: 'Seitwärts', turning: 'sideways' }, null, 'x'] }),
    }, ['Gut']],
    ['last values too long', { 'parkanleitung.last': JSON.stringify({ texts: { L: '1'.repeat(40000) } }) }, []],
    ['last values not JSON', { 'parkanleitung.last': 'undefined' }, []],
  ];
  for (const [name, stored, kept] of damaged) {
    it(`${name}: passed over with a message, the rest works`, async () => {
      const page = await openPage(await browser.createBrowserContext());
      await page.goto(server.url);
      await page.evaluate((entries) => {
        for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
      }, stored);
      await page.reload();
      await page.waitForSelector('#go[aria-busy="false"]');
      assert.equal(await message(page), 'Gespeicherte Daten dieser Seite waren beschädigt und wurden übergangen.');
      assert.deepEqual(await listed(page), kept);
      await calculate(page, typical);
      assert.deepEqual((await newest(page)).lines, typicalLines);
      await type(page, 'car-name', 'Neu');
      await page.click('#car-save');
      assert.deepEqual(await listed(page), [...kept, 'Neu']);
      await page.browserContext().close();
    });
  }

  it('a full or blocked storage: a message, the page calculates, nothing is lost from the list', async () => {
    const page = await openPage(await browser.createBrowserContext());
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await page.goto(server.url);
    await page.waitForSelector('#go[aria-busy="false"]');
    await type(page, 'L', '4500');
    assert.equal(await message(page), 'Konnte nicht speichern: Der Speicher des Browsers ist voll oder gesperrt.');
    await type(page, 'car-name', 'Kombi');
    await page.click('#car-save');
    assert.deepEqual(await listed(page), []);
    await calculate(page, typical);
    assert.deepEqual((await newest(page)).lines, typicalLines);
    await page.browserContext().close();
  });
});

describe('a page that never gets stuck', () => {
  it('the fields hold at most 32767 characters, as the window\'s', async () => {
    const visit = await open();
    const { page } = visit;
    for (const id of [...ids, 'gap']) {
      assert.equal(await page.$eval(`#${id}`, (input) => input.maxLength), 32767, id);
    }
    // Inserted as a paste is, by the editing command, to which the cap applies.
    const kept = await page.$eval('#B', (input) => {
      input.focus();
      document.execCommand('insertText', false, '7'.repeat(100000));
      return input.value.length;
    });
    assert.equal(kept, 32767);
    await close(visit);
  });

  it('keeps the newest 20 guides, releasing each one it removes', async () => {
    const visit = await open();
    const { page } = visit;
    // The guides taken out of the page, held on to, to see whether they still follow it.
    await page.evaluate(() => {
      globalThis.removed = [];
      new MutationObserver((changes) => {
        for (const change of changes) globalThis.removed.push(...change.removedNodes);
      }).observe(document.getElementById('results'), { childList: true });
    });
    // Each with a gap of its own: a click on the same texts as the newest guide adds none.
    for (let i = 0; i < 25; ++i) {
      await calculate(page, typical, { gap: String(7000 + i) });
      await page.$eval('.result', (article, n) => { article.dataset.click = String(n); }, i);
    }
    assert.deepEqual(await page.$$eval('.result', (all) => all.map((article) => Number(article.dataset.click))),
      Array.from({ length: 20 }, (_, i) => 24 - i));
    // Released, a guide no longer follows the language: its lines and its drawing stay German.
    await setLanguage(page, 'en');
    const shownIn = (articles) => articles.map((article) => [article.dataset.click,
      article.querySelector('.lines').textContent.split('\n')[0],
      [...article.querySelectorAll('.drawing svg text')].some((text) => text.textContent === 'Parklücke mindestens 6415 mm')]);
    assert.deepEqual(await page.evaluate(`(${shownIn})(globalThis.removed)`),
      ['0', '1', '2', '3', '4'].map((click) => [click, typicalLines[0], true]));
    assert.deepEqual((await page.evaluate(`(${shownIn})([...document.querySelectorAll('.result')])`)).slice(-2),
      ['6', '5'].map((click) => [click, 'The space must be at least 6415 mm long.', false]));
    await close(visit);
  });

  // The notice of a core that could not load, its button, the button of the guide and
  // the line beneath it, as shown in German.
  const coreFailure = (page) => page.evaluate(() => [document.querySelector('#core-failure p').innerText,
    document.querySelector('#core-failure button').innerText, document.getElementById('go').disabled,
    document.getElementById('go-status').textContent]);
  const kCoreFailure = ['Der Rechenkern der Seite konnte nicht geladen werden. Bitte laden Sie die Seite neu und '
    + 'prüfen Sie die Internetverbindung.', 'Neu laden', true, 'Rechenkern nicht verfügbar'];

  // A copy of the page with one file broken: the message on the page, not only in the console.
  for (const [name, breakIt] of [
    ['a corrupt .wasm', (folder) => writeFile(join(folder, 'parkanleitung.wasm'), 'not WebAssembly')],
    ['a missing script of the core', (folder) => rm(join(folder, 'parkanleitung.js'))],
  ]) {
    it(`${name}: a visible message says what to do, in German and English`, async (t) => {
      const folder = await copiesOfPage(t, '');
      await breakIt(folder);
      const broken = await servePage(folder);
      t.after(() => broken.close());
      const page = await openPage(await browser.createBrowserContext());
      t.after(() => page.browserContext().close());
      await page.goto(broken.url);
      await page.waitForSelector('#core-failure', { visible: true });
      assert.deepEqual(await coreFailure(page), kCoreFailure);
      await setLanguage(page, 'en');
      assert.deepEqual(await coreFailure(page), ['The page\'s calculator could not be loaded. Please reload the page and '
        + 'check your internet connection.', 'Reload', true, 'Calculator not available']);
    });
  }

  // A server whose answer for the module is paced as pauses gives (see servePage), until
  // the test sets pauses to null.
  async function siteWithModule(t, pauses) {
    const paced = { pauses };
    const site = await servePage(pageFolder, { pace: (path) => (path === '/parkanleitung.wasm' ? paced.pauses : null) });
    t.after(() => site.close());
    const page = await openPage(await browser.createBrowserContext());
    t.after(() => page.browserContext().close());
    await page.goto(site.url);
    return { page, paced, opened: performance.now() };
  }

  it('a download of the module that stalls after its headers: after 10 s without a byte the notice, whose button tries again',
    async (t) => {
      const { page, paced, opened } = await siteWithModule(t, [Infinity]);
      assert.equal(await page.$eval('#go-status', (status) => status.textContent), 'Der Rechenkern wird geladen …');
      await page.waitForSelector('#core-failure', { visible: true, timeout: 30000 });
      const waited = performance.now() - opened;
      assert.ok(waited > 8000, `the notice after ${waited} ms`);
      assert.deepEqual(await coreFailure(page), kCoreFailure);
      paced.pauses = null;
      await Promise.all([page.waitForNavigation(), page.click('#core-reload')]);
      await page.waitForSelector('#go[aria-busy="false"]');
      await calculate(page, typical);
      assert.deepEqual((await newest(page)).lines, typicalLines);
    });

  it('a download of the module that is slow but never 10 s without a byte: the page gets ready, no notice', async (t) => {
    const { page, opened } = await siteWithModule(t, [0, 6000, 6000]);
    await page.waitForSelector('#go[aria-busy="false"]', { timeout: 40000 });
    const waited = performance.now() - opened;
    assert.ok(waited > 10000, `ready after ${waited} ms`);
    assert.equal(await page.$eval('#core-failure', (notice) => notice.hidden), true);
  });

  it('keyboard only: the turning circle chosen, the fields, the gap and the guide, without a mouse', async () => {
    const visit = await open();
    const { page } = visit;
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.name);
    for (let presses = 0; await focused() !== 'turning' && presses < 30; ++presses) await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.$eval('input[name="turning"]:checked', (choice) => choice.value), 'circle');
    // From field to field with Tab alone, the gap among them, then to the button.
    for (const [id, text] of [['L', '4500'], ['B', '1800'], ['la', '2700'], ['R', '11000'], ['d', '500'], ['gap', '7000'],
      ['go', '']]) {
      await page.keyboard.press('Tab');
      assert.equal(await focused(), id);
      await page.keyboard.type(text);
    }
    await page.keyboard.press('Enter');
    const shown = await newest(page);
    assert.deepEqual([shown.fit, shown.lines], [fitsIn7000.de, typicalLines]);
    await close(visit);
  });

  it('has no serious or critical accessibility violations, with hints, a fit line, errors and help open', async () => {
    const visit = await open();
    const { page } = visit;
    await calculate(page, ['4,500', '1800', '2700', '11000', '500'], { gap: '7000' });
    await calculate(page, typical, { gap: '6000' });
    await calculate(page, ['4500', 'abc', '2700', '5500', '500']);
    await page.$$eval('details', (all) => all.forEach((details) => { details.open = true; }));
    await page.evaluate(axeSource);
    for (const lang of ['de', 'en']) {
      await setLanguage(page, lang);
      const { violations } = await page.evaluate(() => globalThis.axe.run());
      assert.deepEqual(violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), [], lang);
    }
    await close(visit);
  });
});

describe('versions of the page offline', { timeout: 120000 }, () => {
  // What one visit runs: the markers each file carries in the updated version, from the
  // document, its script, its style sheet and the module as the worker hands it out.
  const versions = (page) => page.evaluate(async () => {
    const wasm = new Uint8Array(await (await fetch('parkanleitung.wasm')).arrayBuffer());
    const module = await WebAssembly.compile(wasm);
    const section = WebAssembly.Module.customSections(module, 'build')[0];
    return {
      // A comment after the document's end, where the parser puts it.
      html: [...document.childNodes].some((node) => node.nodeType === Node.COMMENT_NODE && node.data === ' build B ')
        ? 'B' : 'A',
      js: globalThis.parkanleitungBuild ?? 'A',
      css: getComputedStyle(document.documentElement).getPropertyValue('--build').trim().replaceAll('"', '') || 'A',
      wasm: section ? new TextDecoder().decode(section) : 'A',
      caches: (await caches.keys()).length,
    };
  });

  it('a new build: the next visit offers it, the reload uses it whole, no visit mixes the two', async (t) => {
    const folder = await copiesOfPage(t, '');
    const site = await servePage(folder);
    t.after(() => site.close());
    const page = await openPage(await browser.createBrowserContext());
    t.after(() => page.browserContext().close());
    await page.goto(site.url);
    await waitUntil(page, () => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    assert.deepEqual(await versions(page), { html: 'A', js: 'A', css: 'A', wasm: 'A', caches: 1 });

    const worker = await readFile(join(folder, 'service-worker.js'), 'utf8');
    await makeBuild(folder, 'B');
    assert.notEqual(await readFile(join(folder, 'service-worker.js'), 'utf8'), worker);

    // The second visit still runs the first version whole, and offers the new one.
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    await page.waitForSelector('#update', { visible: true, timeout: 30000 });
    assert.equal(await page.$eval('#update button', (button) => button.innerText), 'Neue Version – neu laden');
    assert.deepEqual(await versions(page), { html: 'A', js: 'A', css: 'A', wasm: 'A', caches: 2 });
    await calculate(page, typical);
    assert.deepEqual((await newest(page)).lines, typicalLines);

    await Promise.all([page.waitForNavigation(), page.click('#update-reload')]);
    await page.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await versions(page), { html: 'B', js: 'B', css: 'B', wasm: 'B', caches: 1 });
    assert.equal(await page.$eval('#update', (notice) => notice.hidden), true);

    // Offline from now on: the new version is there whole, from its own cache.
    await site.close();
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    assert.deepEqual(await versions(page), { html: 'B', js: 'B', css: 'B', wasm: 'B', caches: 1 });
    await calculate(page, typical);
    assert.deepEqual((await newest(page)).lines, typicalLines);
    assert.deepEqual(await page.evaluate(() => globalThis.violations ?? []), []);
  });

  it('a file of another build is never cached as this version\'s', async (t) => {
    const folder = await copiesOfPage(t, '');
    await appendFile(join(folder, 'page.css'), ':root { --build: "B"; }\n');
    const site = await servePage(folder);
    t.after(() => site.close());
    const page = await openPage(await browser.createBrowserContext());
    t.after(() => page.browserContext().close());
    await page.goto(site.url);
    await page.waitForSelector('#go[aria-busy="false"]');
    const state = await page.evaluate(async () => {
      // The page's own registration, the same one again: its installation ends either way.
      const registration = await navigator.serviceWorker.register('service-worker.js');
      const worker = registration.installing;
      await new Promise((resolve) => {
        worker.addEventListener('statechange', () => { if (worker.state !== 'installing') resolve(); });
      });
      return { worker: worker.state, controlled: navigator.serviceWorker.controller !== null,
        caches: (await caches.keys()).length };
    });
    assert.deepEqual(state, { worker: 'redundant', controlled: false, caches: 0 });
  });
});

describe('in an English browser', () => {
  it('the help speaks English from the start, with the locale\'s separator', async (t) => {
    const english = await launchBrowser({ locale: 'en-GB' });
    t.after(() => english.close());
    const page = await openPage(await english.createBrowserContext());
    await page.goto(server.url);
    await page.waitForSelector('#go[aria-busy="false"]');
    await calculate(page, ['4500.0', '1800', '2700', '11000', '500'], { gap: '6000', turning: 'circle' });
    const shown = await newest(page);
    assert.equal(shown.fit, fitsIn6000.en);
    assert.equal(shown.inputs[3], 'Turning circle 11000');
    assert.deepEqual(shown.hints, []);
    await calculate(page, ['4500', '1800,5', '2700', '5500', '500']);
    assert.equal((await failure(page)).plain, 'Width: "1800,5" is not a number. The decimal separator here is ".".');
    await calculate(page, ['4,5', '1800', '2700', '5500', '500']);
    assert.equal((await failure(page)).plain, 'Length: "4,5" is not a number. The decimal separator here is ".".');
    await calculate(page, ['4.500', '1800', '2700', '5500', '500']);
    assert.deepEqual((await newest(page)).hints, [
      'Length looks like metres: the page computes in millimetres (4.5 m = 4500 mm).']);
  });
});
