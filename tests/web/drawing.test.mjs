// The animated drawing as a driver uses it: its phases and their poses, its labels on
// a phone, the language and side-of-the-road switches, the keyboard, the enlarged view.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { browserName, goBack, launchBrowser, openPage, servePage, waitUntil } from './browser.mjs';
import { fitsIn6000 } from './worked_example.mjs';

const pageFolder = process.env.PARKANLEITUNG_WEB_PAGE;
const screenshots = process.env.PARKANLEITUNG_SCREENSHOTS;
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const typical = ['4500', '1800', '2700', '5500', '500'];
const ahead = ['4000', '1700', '2500', '6500', '800'];

let server;
const browsers = {};
async function browserFor(locale, reducedMotion) {
  const key = `${locale}, reduced motion ${reducedMotion}`;
  browsers[key] ??= await launchBrowser({ locale, reducedMotion });
  return browsers[key];
}

before(async () => { server = await servePage(pageFolder); });
after(async () => {
  for (const browser of Object.values(browsers)) await browser.close();
  await server?.close();
});

async function open({ locale = 'de-DE', width = 1280, height = 900, reducedMotion = false } = {}) {
  // A context each: storage and service worker of its own, the switches as first seen.
  const context = await (await browserFor(locale, reducedMotion)).createBrowserContext();
  const page = await openPage(context, { width, height });
  page.close = () => context.close();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(server.url);
  await page.waitForSelector('#go[aria-busy="false"]');
  return { page, problems };
}

async function calculate(page, texts) {
  for (const [i, id] of ['L', 'B', 'la', 'R', 'd'].entries()) {
    await page.$eval(`#${id}`, (input, value) => { input.value = value; }, texts[i]);
  }
  await page.click('#go');
  await page.waitForSelector('.result .drawing svg');
}

// The newest drawing's state: its phase, its frame and the moving car's transform,
// and the poses the still drawing shows.
function drawingState(page) {
  return page.$eval('.result .drawing', (figure) => ({
    phase: figure.dataset.phase,
    frame: Number(figure.dataset.frame),
    text: figure.querySelector('.phase').textContent,
    car: figure.querySelector('.moving-car').getAttribute('transform'),
    poses: [1, 2, 3].map((i) => figure.querySelector(`.pose-${i}`).getAttribute('transform')),
    wheel: figure.querySelector('.moving-car .wheel-kerb').getAttribute('transform'),
    last: Number(figure.querySelector('.scrub').max),
  }));
}

// The car's transform with one decimal, as the still poses are written.
const rounded = (transform) => transform.replace(/-?\d+(\.\d+)?/g, (n, fraction, at, all) => {
  const inRotate = all.lastIndexOf('rotate', at) > all.lastIndexOf(')', at);
  return Number(n).toFixed(inRotate ? 2 : 1);
});

describe(`the animation (${browserName})`, () => {
  it('steps through the three phases to the drawing\'s poses 1, 2, 3, with the guide\'s words', async () => {
    const { page, problems } = await open();
    await calculate(page, typical);
    const steps = await page.$$('.result .step');
    assert.equal(steps.length, 3);
    const expected = [
      ['1', '1 Lenkrad gerade: fahren, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht'],
      ['2', '2 Lenkrad ganz nach rechts: zurücksetzen, bis sich Ihr Auto um 45 Grad gedreht hat'],
      ['3', '3 Lenkrad ganz nach links: zurücksetzen, bis Ihr Auto parallel zur Straße steht'],
    ];
    const wheels = [];
    for (const [i, [phase, text]] of expected.entries()) {
      await steps[i].click();
      const state = await drawingState(page);
      assert.equal(state.phase, phase);
      assert.equal(state.text, text);
      wheels.push(state.wheel);
      // Each phase starts where the one before it ended: the arrival, pose 1, pose 2.
      if (i > 0) assert.equal(rounded(state.car), state.poses[i - 1], `phase ${phase} starts at pose ${i}`);
    }
    assert.equal(wheels[0], 'rotate(0)', 'straight on with the wheels straight');
    assert.notEqual(wheels[1], wheels[0], 'full lock turns the front wheels');
    assert.notEqual(wheels[2], wheels[1], 'counter-steering turns them the other way');
    // The end of the slider is the end pose of the drawing.
    await page.$eval('.result .scrub', (slider) => {
      slider.value = slider.max;
      slider.dispatchEvent(new Event('input'));
    });
    const end = await drawingState(page);
    assert.equal(end.phase, '3');
    assert.equal(rounded(end.car), end.poses[2]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it('plays through the phases to the end pose by itself', async () => {
    const { page } = await open();
    await calculate(page, ahead);
    await waitUntil(page, () => document.querySelector('.result .drawing').dataset.phase === '2',
      { timeout: 60000 });
    await waitUntil(page, () => {
      const figure = document.querySelector('.result .drawing');
      return figure.dataset.frame === figure.querySelector('.scrub').max;
    }, { timeout: 90000 });
    const end = await drawingState(page);
    assert.equal(end.phase, '3');
    assert.equal(rounded(end.car), end.poses[2]);
    assert.match(await page.$eval('.result .play', (b) => b.getAttribute('aria-pressed')), /false/);
    await page.close();
  });

  it('runs no animation while the tab is hidden, and goes on when it shows again', async () => {
    const { page } = await open();
    await calculate(page, typical);
    await waitUntil(page, () => Number(document.querySelector('.result .drawing').dataset.frame) > 0);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hidden = (await drawingState(page)).frame;
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal((await drawingState(page)).frame, hidden, 'nothing moves in a hidden tab');
    assert.equal(await page.$eval('.result .play', (b) => b.getAttribute('aria-pressed')), 'false');
    await setHidden(false);
    await waitUntil(page, (f) => Number(document.querySelector('.result .drawing').dataset.frame) > f, {}, hidden);
    await page.close();
  });

  it('a frame after a stall moves the car by a quarter second at most', async () => {
    const { page } = await open({ reducedMotion: true });
    await calculate(page, typical);
    await page.click('.result .step');
    const frame = await page.evaluate(() => {
      let tick;
      globalThis.requestAnimationFrame = (callback) => { tick = callback; return 0; };
      document.querySelector('.result .play').click();
      tick(performance.now() + 10000);
      return Number(document.querySelector('.result .drawing').dataset.frame);
    });
    // 250 ms at 75 frames a second.
    assert.equal(frame, 19);
    await page.close();
  });

  it('a new guide pauses the drawings before it', async () => {
    const { page } = await open();
    await calculate(page, typical);
    const playing = () => page.$$eval('.result .play', (buttons) => buttons.map((b) => b.getAttribute('aria-pressed')));
    assert.deepEqual(await playing(), ['true']);
    await calculate(page, ahead);
    assert.deepEqual(await playing(), ['true', 'false']);
    await page.close();
  });

  it('with reduced motion starts paused on the end pose', async () => {
    const { page } = await open({ reducedMotion: true });
    await calculate(page, typical);
    const first = await drawingState(page);
    await new Promise((resolve) => setTimeout(resolve, 400));
    const later = await drawingState(page);
    assert.equal(first.frame, first.last);
    assert.equal(later.frame, first.frame, 'nothing moves');
    assert.equal(rounded(first.car), first.poses[2]);
    await page.close();
  });

  it('is operated by keyboard alone: the buttons, the slider, the enlarged view and Escape', async () => {
    const { page } = await open({ reducedMotion: true });
    await calculate(page, typical);
    const focused = () => page.evaluate(() => document.activeElement.className);
    await page.focus('.result .scrub');
    await page.keyboard.press('Home');
    assert.equal((await drawingState(page)).phase, '1');
    await page.keyboard.press('End');
    assert.equal((await drawingState(page)).phase, '3');
    assert.equal(await page.$eval('.result .scrub', (s) => s.getAttribute('aria-valuetext')),
      (await drawingState(page)).text);
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'play');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'enlarge');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'step');
    await page.keyboard.press('Enter');
    assert.equal((await drawingState(page)).phase, '2', 'Enter on "2" goes to the second phase');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(), 'enlarge');
    await page.keyboard.press('Enter');
    await page.waitForSelector('dialog.drawing-dialog[open] .drawing svg');
    await page.keyboard.press('Escape');
    // The dialog's close event, a task after it shuts, puts the drawing back.
    await waitUntil(page, () => !document.querySelector('dialog.drawing-dialog').open
      && document.querySelector('.result .drawing svg') !== null);
    await page.close();
  });

  it('tapping the drawing enlarges it in the page; back closes it', async () => {
    const { page } = await open({ width: 390, height: 800 });
    const pages = (await page.browserContext().pages()).length;
    await calculate(page, typical);
    await page.click('.result .drawing-view');
    await page.waitForSelector('dialog.drawing-dialog[open] .drawing svg');
    assert.equal((await page.browserContext().pages()).length, pages, 'no new tab');
    assert.equal(page.url(), server.url);
    const box = await page.$eval('dialog.drawing-dialog .drawing-view', (view) => view.getBoundingClientRect().width);
    assert.ok(box >= 370, `the enlarged drawing is ${box} px wide`);
    await mkdir(screenshots, { recursive: true });
    await page.screenshot({ path: join(screenshots, `drawing-${browserName}-390-enlarged.png`) });
    await goBack(page);
    await waitUntil(page, () => !document.querySelector('dialog.drawing-dialog').open
      && document.querySelector('.result .drawing svg') !== null);
    assert.equal(page.url(), server.url);
    await page.close();
  });
});

describe(`readable on a phone (${browserName})`, () => {
  for (const width of [360, 390]) {
    for (const locale of ['de-DE', 'en-GB']) {
      it(`${width} px, ${locale}: every label at 12 CSS px or more, nothing wider than the screen`, async () => {
        const { page } = await open({ locale, width, height: 800 });
        await calculate(page, typical);
        const sizes = await page.$$eval('.result .drawing svg text', (labels) => labels.map((label) => ({
          text: label.textContent,
          px: parseFloat(getComputedStyle(label).fontSize) * label.getScreenCTM().a,
        })));
        assert.ok(sizes.length >= 10, `${sizes.length} labels`);
        const small = sizes.filter((s) => s.px < 12).map((s) => `${s.text}: ${s.px.toFixed(1)} px`);
        assert.deepEqual(small, []);
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
        await page.close();
      });
    }
  }
});

describe(`language and side of the road (${browserName})`, () => {
  it('English for an English browser: the guide from the exact figures, the drawing\'s labels, lang', async () => {
    const { page } = await open({ locale: 'en-US' });
    await calculate(page, typical);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.deepEqual(await page.$eval('.result .lines', (p) => p.textContent.split('\n')), [
      'The space must be at least 6415 mm long.', '',
      'Drive straight on until your rear is 891 mm behind the rear of the car on your right.', '',
      'Turn the steering wheel as far as it goes and reverse until your car has turned by 45 degrees.', '',
      'Turn the steering wheel as far as it goes the other way and keep going until your car is parallel to the road again.',
    ]);
    const labels = await page.$$eval('.result svg text', (t) => t.map((n) => n.textContent));
    for (const label of ['your car', 'car on your right', 'space at least 6415 mm', '891 mm behind', 'distance 500 mm']) {
      assert.ok(labels.includes(label), label);
    }
    assert.match(await page.$eval('#separator', (p) => p.textContent), /Decimal separator: “\.”/);
    assert.equal(await page.$eval('link[rel=manifest]', (l) => l.getAttribute('href')), 'manifest-en.webmanifest');
    await page.close();
  });

  it('the switch changes the language, is remembered, and German shows the core\'s own lines', async () => {
    const { page } = await open({ locale: 'en-US' });
    await calculate(page, ahead);
    await page.click('#language-switch');
    assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.getElementById('language-switch').textContent]),
      ['de', 'English']);
    assert.equal(await page.$eval('.result .lines', (p) => p.textContent.split('\n')[2]),
      'Fahren Sie so lange gerade, sodass Ihr Heck um 352 mm vor dem Heck des Fahrzeugs rechts von Ihnen steht.');
    assert.ok((await page.$$eval('.result svg text', (t) => t.map((n) => n.textContent))).includes('352 mm vor'));
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de', 'remembered');
    assert.equal(await page.evaluate(() => localStorage.getItem('parkanleitung.language')), 'de');
    await page.close();
  });

  it('parking on the left mirrors the drawing and the animation and says "links", the figures the same', async () => {
    const { page } = await open({ reducedMotion: true });
    await calculate(page, typical);
    const right = await drawingState(page);
    await page.click('#kerb-left');
    const left = await drawingState(page);
    const lines = await page.$eval('.result .lines', (p) => p.textContent.split('\n'));
    assert.equal(lines[2],
      'Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs links von Ihnen steht.');
    assert.equal(lines[0], 'Die Parklücke muss mindestens eine Größe von 6415 mm haben.');
    assert.match(left.text, /links von Ihnen|parallel/);
    const labels = await page.$$eval('.result svg text', (t) => t.map((n) => n.textContent));
    assert.ok(labels.includes('Fahrzeug links von Ihnen'));
    assert.ok(labels.includes('Parklücke mindestens 6415 mm'));
    // Mirrored: the car faces the other way along the road.
    const heading = (transform) => Number(transform.match(/rotate\((-?[\d.]+)\)/)[1]);
    assert.equal(Math.round(heading(right.poses[2])), 0);
    assert.equal(Math.abs(Math.round(heading(left.poses[2]))), 180);
    assert.equal(rounded(left.car), left.poses[2]);
    await page.close();
  });

  it('each switch says the guide, the first phase and the fit line anew, in each language on each side', async () => {
    const { page } = await open({ reducedMotion: true });
    await page.$eval('#gap', (input) => { input.value = '6000'; });
    await calculate(page, typical);
    await page.click('.result .step');
    const shown = () => page.$eval('.result', (article) => [article.querySelector('.lines').textContent.split('\n')[2],
      article.querySelector('.phase').textContent, article.querySelector('.fit').textContent]);
    const states = [
      [null, ['Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen '
        + 'steht.', '1 Lenkrad gerade: fahren, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen '
        + 'steht', fitsIn6000.de]],
      ['#kerb-left', ['Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs links von Ihnen '
        + 'steht.', '1 Lenkrad gerade: fahren, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs links von Ihnen steht',
      fitsIn6000.de]],
      ['#language-switch', ['Drive straight on until your rear is 891 mm behind the rear of the car on your left.',
        '1 Steering wheel straight: drive on until your rear is 891 mm behind the rear of the car on your left',
        fitsIn6000.en]],
      ['#kerb-left', ['Drive straight on until your rear is 891 mm behind the rear of the car on your right.',
        '1 Steering wheel straight: drive on until your rear is 891 mm behind the rear of the car on your right',
        fitsIn6000.en]],
    ];
    for (const [toggle, expected] of states) {
      if (toggle) await page.click(toggle);
      assert.deepEqual(await shown(), expected, toggle ?? 'as first shown');
    }
    await page.close();
  });

  it('the side of the road is remembered, as the language is', async () => {
    const { page } = await open({ reducedMotion: true });
    await page.click('#kerb-left');
    await page.reload();
    await page.waitForSelector('#go[aria-busy="false"]');
    await calculate(page, typical);
    assert.equal(await page.$eval('#kerb-left', (toggle) => toggle.checked), true);
    assert.equal(await page.$eval('.result .lines', (p) => p.textContent.split('\n')[2]),
      'Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs links von Ihnen steht.');
    await page.close();
  });
});

describe(`accessibility (${browserName})`, () => {
  it('no serious or critical violations: English, parking on the left, drawings in the page and enlarged', async () => {
    const { page } = await open({ locale: 'en-GB', width: 390, height: 800 });
    await page.click('#kerb-left');
    await calculate(page, typical);
    await calculate(page, ahead);
    await page.evaluate(axeSource);
    const serious = async () => {
      const { violations } = await page.evaluate(() => globalThis.axe.run());
      return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    };
    assert.deepEqual(await serious(), []);
    await page.click('.result .enlarge');
    await page.waitForSelector('dialog.drawing-dialog[open] .drawing svg');
    assert.deepEqual(await serious(), []);
    await page.close();
  });
});

describe(`screenshots (${browserName})`, () => {
  for (const width of [390, 1280]) {
    for (const locale of ['de-DE', 'en-GB']) {
      for (const kerb of ['right', 'left']) {
        it(`${width} px, ${locale}, parking on the ${kerb}`, async () => {
          const { page, problems } = await open({ locale, width, height: 900, reducedMotion: true });
          if (kerb === 'left') await page.click('#kerb-left');
          await calculate(page, typical);
          await page.click('.result .step:nth-child(2)');
          await mkdir(screenshots, { recursive: true });
          await page.screenshot({ path: join(screenshots, `drawing-${browserName}-${width}-${locale}-${kerb}.png`),
            fullPage: true });
          assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
          assert.deepEqual(problems, []);
          await page.close();
        });
      }
    }
  }
});
