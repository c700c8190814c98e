// A drawing in full screen: the whole screen where the browser allows it (the
// Fullscreen API, turned to landscape where the device can turn), else the whole
// window. The picture zooms by pinching, the wheel, the keys + and − or the buttons,
// and is moved by a finger once zoomed; the drawing's controls stay on the screen.
import { button, element } from './dom.js';
import * as language from './language.js';

const texts = {
  de: { view: 'Zeichnung im Vollbild', close: 'Schließen', zoomIn: 'Hineinzoomen', zoomOut: 'Herauszoomen',
    whole: 'Ganzes Bild' },
  en: { view: 'Drawing in full screen', close: 'Close', zoomIn: 'Zoom in', zoomOut: 'Zoom out',
    whole: 'Whole picture' },
};
const words = () => texts[language.current()];
const largest = 6;   // times the picture's size
const step = 1.5;    // a button's or key's zoom

const clamp = (value, low, high) => Math.min(Math.max(value, low), high);

// The view, one for the page, made when first needed: a modal dialog, which keeps the
// rest of the page out of reach, holding what goes full screen, which a dialog cannot.
let view = null;

function makeView() {
  const dialog = element('dialog', 'drawing-dialog');
  const full = element('div', 'drawing-full');
  const made = {
    dialog, full, body: element('div', 'dialog-body'), target: null, putBack: null,
    zoomOut: button('zoom-out', '−'), zoomIn: button('zoom-in', '+'), whole: button('zoom-whole'),
    close: button('dialog-close'),
    zoom: { scale: 1, x: 0, y: 0 }, pointers: new Map(),
  };
  const bar = element('div', 'dialog-bar');
  bar.append(made.zoomOut, made.zoomIn, made.whole, made.close);
  full.append(bar, made.body);
  dialog.append(full);
  document.body.append(dialog);
  const middle = () => [made.target.clientWidth / 2, made.target.clientHeight / 2];
  made.zoomIn.addEventListener('click', () => zoomAbout(made, step, ...middle()));
  made.zoomOut.addEventListener('click', () => zoomAbout(made, 1 / step, ...middle()));
  made.whole.addEventListener('click', () => zoomAbout(made, 1 / largest, 0, 0));
  made.close.addEventListener('click', () => dialog.close());
  dialog.addEventListener('keydown', (event) => {
    const factor = { '+': step, '=': step, '-': 1 / step, 0: 1 / largest }[event.key];
    if (factor === undefined || event.target.closest('input')) return;
    event.preventDefault();
    zoomAbout(made, factor, ...middle());
  });
  // Back closes the view, as it would a page of its own; so does leaving full screen.
  window.addEventListener('popstate', () => {
    if (dialog.open) dialog.close();
  });
  document.addEventListener('fullscreenchange', () => {
    if (document.fullscreenElement === full) made.wasFull = true;
    else if (made.wasFull && dialog.open) dialog.close();
  });
  dialog.addEventListener('close', () => leave(made));
  for (const [name, follow] of Object.entries(pointerFollowers(made))) {
    made.body.addEventListener(name, follow, name === 'wheel' ? { passive: false } : undefined);
  }
  const relabel = () => {
    const w = words();
    dialog.setAttribute('aria-label', w.view);
    made.close.textContent = w.close;
    made.whole.textContent = w.whole;
    made.zoomIn.setAttribute('aria-label', w.zoomIn);
    made.zoomOut.setAttribute('aria-label', w.zoomOut);
  };
  language.follow(relabel);
  relabel();
  return made;
}

function apply(made) {
  const { scale, x, y } = made.zoom;
  made.target.style.setProperty('--zoom', String(scale));
  made.target.style.setProperty('--pan-x', `${x}px`);
  made.target.style.setProperty('--pan-y', `${y}px`);
  made.target.dataset.zoom = String(scale);
  made.zoomOut.disabled = scale <= 1;
  made.zoomIn.disabled = scale >= largest;
}

// Zooms by factor about the point (px, py) of the picture's frame, which stays where
// it is; the picture always covers its frame.
function zoomAbout(made, factor, px, py) {
  const zoom = made.zoom;
  const scale = clamp(zoom.scale * factor, 1, largest);
  const ratio = scale / zoom.scale;
  zoom.scale = scale;
  panTo(made, px - (px - zoom.x) * ratio, py - (py - zoom.y) * ratio);
}

function panTo(made, x, y) {
  const { clientWidth: width, clientHeight: height } = made.target;
  made.zoom.x = clamp(x, width - width * made.zoom.scale, 0);
  made.zoom.y = clamp(y, height - height * made.zoom.scale, 0);
  apply(made);
}

// Two fingers zoom about their middle and move the picture with it; one finger moves
// a zoomed picture; the wheel zooms about the pointer.
function pointerFollowers(made) {
  const { pointers } = made;
  const within = (event) => made.target?.contains(event.target);
  const at = (event) => {
    const frame = made.target.getBoundingClientRect();
    return { x: event.clientX - frame.left, y: event.clientY - frame.top };
  };
  return {
    pointerdown(event) {
      if (!within(event)) return;
      pointers.set(event.pointerId, at(event));
      made.target.setPointerCapture?.(event.pointerId);
    },
    pointermove(event) {
      if (!pointers.has(event.pointerId)) return;
      const before = [...pointers.values()];
      pointers.set(event.pointerId, at(event));
      const after = [...pointers.values()];
      if (after.length === 2) {
        const spread = (points) => Math.hypot(points[0].x - points[1].x, points[0].y - points[1].y);
        const centre = (points) => [(points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2];
        const [fromX, fromY] = centre(before);
        const [toX, toY] = centre(after);
        if (spread(before) > 0) zoomAbout(made, spread(after) / spread(before), fromX, fromY);
        panTo(made, made.zoom.x + toX - fromX, made.zoom.y + toY - fromY);
      } else if (after.length === 1 && made.zoom.scale > 1) {
        panTo(made, made.zoom.x + after[0].x - before[0].x, made.zoom.y + after[0].y - before[0].y);
      }
    },
    pointerup(event) { pointers.delete(event.pointerId); },
    pointercancel(event) { pointers.delete(event.pointerId); },
    wheel(event) {
      if (!within(event)) return;
      event.preventDefault();
      const { x, y } = at(event);
      zoomAbout(made, Math.exp(-event.deltaY * 0.002), x, y);
    },
  };
}

// Full screen, and landscape, where the browser grants them; the window otherwise.
function goFullScreen(made) {
  made.wasFull = false;
  if (!made.full.requestFullscreen) return;
  made.full.requestFullscreen({ navigationUI: 'hide' })
    .then(() => screen.orientation?.lock?.('landscape'))
    .catch(() => {});
}

function leave(made) {
  // A browser gives the focus back to the page only once out of full screen.
  const left = document.fullscreenElement === made.full ? document.exitFullscreen().catch(() => {}) : Promise.resolve();
  screen.orientation?.unlock?.();
  made.pointers.clear();
  made.zoom = { scale: 1, x: 0, y: 0 };
  apply(made);
  for (const name of ['--zoom', '--pan-x', '--pan-y']) made.target.style.removeProperty(name);
  delete made.target.dataset.zoom;
  if (history.state?.parkanleitungDrawing) history.back();
  made.putBack?.(left);
}

// Shows figure in the view, a placeholder of its height left in its guide, until the
// view closes; its button opener is hidden meanwhile and has the focus afterwards.
export function enlarge(figure, opener) {
  view ??= makeView();
  if (view.dialog.open) return;
  const made = view;
  const placeholder = element('div', 'drawing-placeholder');
  placeholder.style.height = `${figure.offsetHeight}px`;
  figure.replaceWith(placeholder);
  made.body.replaceChildren(figure);
  made.target = figure.querySelector('.drawing-view');
  made.putBack = (left) => {
    placeholder.replaceWith(figure);
    made.putBack = null;
    opener.hidden = false;
    left.then(() => opener.focus());
  };
  opener.hidden = true;
  made.dialog.showModal();
  made.zoom = { scale: 1, x: 0, y: 0 };
  apply(made);
  history.pushState({ parkanleitungDrawing: true }, '');
  goFullScreen(made);
}
