// Made for a thumb and a small screen: every tap target at least 44 × 44 CSS px, the
// drawing in a real full-screen view whose picture zooms while its controls stay on
// the screen, and one English word each for the sideways safety distance and the
// parking space.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserName, launchBrowser, servePage, waitUntil } from './browser.mjs';
import { tap, visit, workedExample } from './visits.mjs';

const pageFolder = process.env.PARKANLEITUNG_WEB_PAGE;

let server;
const browsers = {};
async function browserFor(locale) {
  browsers[locale] ??= await launchBrowser({ locale, reducedMotion: true });
  return browsers[locale];
}
before(async () => { server = await servePage(pageFolder); });
after(async () => {
  for (const browser of Object.values(browsers)) await browser.close();
  await server?.close();
});

// Every control shown that a tap reaches, with the box a tap hits: a checkbox or radio
// with its label, which takes the tap too.
const tapTargets = (page) => page.evaluate(() => {
  const controls = document.querySelectorAll('button, input, select, textarea, summary, a[href], [tabindex="0"]');
  return [...controls].filter((control) => control.checkVisibility() && control.getClientRects().length > 0)
    .map((control) => {
      const boxes = [control.getBoundingClientRect()];
      if (['checkbox', 'radio'].includes(control.type)) {
        boxes.push(...[...control.labels].map((label) => label.getBoundingClientRect()));
      }
      const left = Math.min(...boxes.map((b) => b.left));
      const top = Math.min(...boxes.map((b) => b.top));
      const width = Math.max(...boxes.map((b) => b.right)) - left;
      const height = Math.max(...boxes.map((b) => b.bottom)) - top;
      const name = control.id || control.className || control.name || control.tagName;
      const caption = control.textContent.trim().slice(0, 20);
      return { name: `${control.tagName.toLowerCase()} ${name} "${caption}"`, width, height };
    });
});
const tooSmall = (targets) => targets.filter(({ width, height }) => width < 43.99 || height < 43.99)
  .map(({ name, width, height }) => `${name}: ${width.toFixed(1)} × ${height.toFixed(1)}`);

const openView = async (page) => {
  await page.click('.result .enlarge');
  await page.waitForSelector('dialog.drawing-dialog[open] .drawing svg');
};

describe(`tap targets (${browserName})`, () => {
  for (const width of [360, 430]) {
    for (const locale of ['de-DE', 'en-GB']) {
      it(`${width} px, ${locale}: every one 44 × 44 CSS px or more, the full-screen view's too`, async () => {
        const { page, context } = await visit(await browserFor(locale), server.url, { width, height: 800 });
        await tap(page, workedExample);
        await page.click('#diagram summary');
        const targets = await tapTargets(page);
        assert.ok(targets.length >= 20, `${targets.length} targets`);
        assert.deepEqual(tooSmall(targets), []);
        await openView(page);
        assert.deepEqual(tooSmall(await tapTargets(page)), []);
        await context.close();
      });
    }
  }
});

// The full-screen view's state: what is full screen, the window, the picture's frame,
// a label's size on the screen, the zoom, and the controls that lie off the screen.
const viewState = (page) => page.evaluate(() => {
  // The font size as the screen shows it: a text's box is rounded to the hinted glyphs,
  // which older browsers do not scale in step with the picture.
  const labelSize = (text) => {
    const { a, b } = text.getScreenCTM();
    return Math.hypot(a, b) * parseFloat(getComputedStyle(text).fontSize);
  };
  const dialog = document.querySelector('dialog.drawing-dialog');
  const frame = dialog.querySelector('.drawing-view');
  const box = frame.getBoundingClientRect();
  const controls = [...dialog.querySelectorAll('button, input')].filter((control) => control.checkVisibility());
  const off = controls.filter((control) => {
    const b = control.getBoundingClientRect();
    return b.left < 0 || b.top < 0 || b.right > innerWidth + 0.5 || b.bottom > innerHeight + 0.5;
  }).map((control) => control.className);
  return {
    full: document.fullscreenElement?.className ?? null, enabled: document.fullscreenEnabled,
    share: (box.width * box.height) / (innerWidth * innerHeight),
    label: labelSize(frame.querySelector('svg text')),
    zoom: Number(frame.dataset.zoom), controls: controls.length, off,
  };
});

describe(`the drawing in full screen (${browserName})`, () => {
  for (const [width, height] of [[360, 740], [740, 360]]) {
    it(`${width} × ${height} px: the whole screen, turned to landscape, zoomed by buttons, keys, wheel and pinch`,
      async () => {
        const browser = await browserFor('de-DE');
        const context = await browser.createBrowserContext();
        const { page } = await visit(browser, server.url, { context, width, height });
        await page.evaluateOnNewDocument(() => {
          globalThis.orientations = [];
          ScreenOrientation.prototype.lock = function lock(orientation) {
            globalThis.orientations.push(orientation);
            return Promise.reject(new DOMException('not here', 'NotSupportedError'));
          };
        });
        await page.reload();
        await page.waitForSelector('#go[aria-busy="false"]');
        await tap(page, workedExample);
        await openView(page);
        await waitUntil(page, () => document.fullscreenElement !== null);
        const opened = await viewState(page);
        assert.equal(opened.full, 'drawing-full');
        assert.deepEqual(await page.evaluate(() => globalThis.orientations), ['landscape']);
        assert.ok(opened.share > 0.3, `the picture takes ${(opened.share * 100).toFixed(0)} % of the screen`);
        assert.ok(opened.controls >= 9, `${opened.controls} controls`);
        assert.deepEqual(opened.off, []);
        assert.equal(opened.zoom, 1);

        const zoomed = async (act, expected) => {
          await act();
          const state = await viewState(page);
          assert.ok(Math.abs(state.zoom - expected) < 0.01, `zoom ${state.zoom}, not ${expected}`);
          assert.ok(Math.abs(state.label / opened.label - expected) < 0.02, `labels ${state.label / opened.label} ×`);
          assert.deepEqual(state.off, [], 'the controls stay on the screen');
        };
        await zoomed(() => page.click('.zoom-in'), 1.5);
        await zoomed(() => page.click('.zoom-in'), 2.25);
        await zoomed(() => page.click('.zoom-whole'), 1);
        await page.focus('.zoom-whole');
        await zoomed(() => page.keyboard.press('+'), 1.5);
        await zoomed(() => page.keyboard.press('-'), 1);
        // Two fingers 40 px apart spread to 100 px: two and a half times.
        await zoomed(() => page.$eval('dialog .drawing-view', (frame) => {
          const { left, top, width: w, height: h } = frame.getBoundingClientRect();
          const [x, y] = [left + w / 2, top + h / 2];
          const send = (type, id, dx) => frame.dispatchEvent(new PointerEvent(type,
            { pointerId: id, clientX: x + dx, clientY: y, bubbles: true, pointerType: 'touch', isPrimary: id === 1 }));
          send('pointerdown', 1, -20);
          send('pointerdown', 2, 20);
          send('pointermove', 2, 80);
          send('pointerup', 1, -20);
          send('pointerup', 2, 80);
        }), 2.5);
        await zoomed(() => page.$eval('dialog .drawing-view', (frame) => {
          const { left, top } = frame.getBoundingClientRect();
          frame.dispatchEvent(new WheelEvent('wheel',
            { deltaY: 200, clientX: left + 10, clientY: top + 10, bubbles: true, cancelable: true }));
        }), 2.5 * Math.exp(-0.4));

        await page.click('.dialog-close');
        await waitUntil(page, () => document.fullscreenElement === null
          && !document.querySelector('dialog.drawing-dialog').open && document.querySelector('.result .drawing svg'));
        assert.equal(await page.evaluate(() => document.activeElement.className), 'enlarge');
        await context.close();
      });
  }
});

describe(`one English word for each (${browserName})`, () => {
  it('the sideways safety distance is the distance, the parking space is never called so', async () => {
    // Wide enough for the drawing to name d, not only give its figure.
    const { page, context } = await visit(await browserFor('en-GB'), server.url, { width: 1280, height: 900 });
    await tap(page, workedExample);
    const words = await page.evaluate(() => {
      const english = (node) => node.querySelector('[lang="en"]')?.textContent ?? node.textContent;
      const help = (term) => [...document.querySelectorAll('#diagram dt')].find((dt) => english(dt).startsWith(term));
      return {
        drawing: [...document.querySelectorAll('.result svg text')].map((text) => text.textContent),
        safety: [document.querySelector('label[for="d"]'), document.getElementById('d-note'), help('d '),
          help('d ').nextElementSibling].map(english),
        space: [document.getElementById('gap-label'), document.getElementById('gap-note')].map(english),
      };
    });
    assert.ok(words.drawing.includes('distance 500 mm'), words.drawing.join(' | '));
    assert.deepEqual([...words.drawing, ...words.safety].filter((text) => /\bgap\b/i.test(text)), []);
    assert.deepEqual(words.space.filter((text) => /distance/i.test(text)), []);
    assert.match(words.space[0], /^Gap/);
    await context.close();
  });
});
