// The animated drawing of a result. The core draws it and hands over the moving car's
// transform frame by frame along the model's own path (about 600 frames, each phase's
// end exactly the drawing's poses 1, 2, 3) and the front wheels' angles per phase; this
// module only shows those frames, never computing a position of its own.
import { button, element } from './dom.js';
import { enlarge } from './full_view.js';
import * as kerb from './kerb.js';
import * as language from './language.js';
import * as sentences from './sentences.js';

const texts = {
  de: {
    steps: ['Geradeaus', 'Einschlagen', 'Gegenlenken'],
    play: 'Abspielen', pause: 'Anhalten', slider: 'Stelle auf dem Weg', controls: 'Ablauf des Einparkens',
    enlarge: 'Vergrößern', drawing: 'Zeichnung des Einparkens',
  },
  en: {
    steps: ['Straight on', 'Full lock', 'Counter-steer'],
    play: 'Play', pause: 'Pause', slider: 'Position along the way', controls: 'The manoeuvre step by step',
    enlarge: 'Enlarge', drawing: 'Drawing of the manoeuvre',
  },
};
const words = () => texts[language.current()];

// Frames a second while playing, and the pause at each phase's end while the driver steers.
const framesPerSecond = 75;
const dwellMs = 700;
const narrowBelow = 760;  // CSS px of figure: from here the wide layout's labels are 12 px or more

// The elements of one drawing: the view the core's drawing goes in, and its controls.
function makeParts() {
  const figure = element('figure', 'drawing');
  // Tapping the drawing enlarges it; the keyboard has the button beside it.
  const view = element('div', 'drawing-view');
  const controls = element('div', 'drawing-controls');
  controls.setAttribute('role', 'group');
  const parts = { figure, view, controls, enlarge: button('enlarge'), play: button('play'),
    steps: [0, 1, 2].map(() => button('step')), slider: element('input', 'scrub'), phaseText: element('p', 'phase') };
  parts.slider.type = 'range';
  parts.slider.min = '0';
  parts.slider.step = '1';
  parts.phaseText.setAttribute('aria-live', 'polite');
  const stepRow = element('div', 'steps');
  stepRow.append(...parts.steps);
  // The slider right beneath the drawing it moves, the buttons beneath the phase.
  controls.append(parts.play, parts.enlarge, stepRow);
  figure.append(view, parts.slider, parts.phaseText, controls);
  return parts;
}

const lastFrame = (scene) => scene.phaseEnds[2];
const phaseStart = (scene, i) => (i === 0 ? 0 : scene.phaseEnds[i - 1]);
const phaseOfFrame = (scene, f) => (f <= scene.phaseEnds[0] ? 0 : f <= scene.phaseEnds[1] ? 1 : 2);

// The narrow layout is drawn as wide as it is shown, whole pixels down, so that its
// labels keep at least their size.
const shownWidth = (view) => Math.floor(view.getBoundingClientRect().width - 2 * view.clientLeft);
const layoutFor = ({ figure, view }) => (figure.clientWidth > 0 && figure.clientWidth < narrowBelow
  ? `narrow ${shownWidth(view) || figure.clientWidth}` : 'wide');

// What the core draws for layout, in the page's language and for its side: the SVG,
// the motion that animates it and its moving parts; null when it draws nothing.
function drawScene({ click: { core, texts, separator, circle } }, layout) {
  const [name, width] = layout.split(' ');
  const made = core.drawing(...texts, separator, circle, kerb.side(), language.current(), name, Number(width ?? 0));
  if (!made.svg) return null;
  const svg = document.importNode(new DOMParser().parseFromString(made.svg, 'image/svg+xml').documentElement, true);
  svg.removeAttribute('width');
  svg.removeAttribute('height');
  const car = svg.querySelector('.moving-car');
  return { layout, svg, frames: made.frames, phaseEnds: Array.from(made.phaseEnds), wheels: made.wheels,
    car, kerbWheel: car.querySelector('.wheel-kerb'), roadWheel: car.querySelector('.wheel-road') };
}

// Draws anew for the figure's width, labelling the controls too; false when the core
// draws nothing.
function render(drawing) {
  const scene = drawScene(drawing, layoutFor(drawing.parts));
  if (!scene) return false;
  drawing.scene = scene;
  drawing.parts.view.replaceChildren(scene.svg);
  drawing.parts.slider.max = String(lastFrame(scene));
  drawing.frame = Math.min(drawing.frame, lastFrame(scene));
  label(drawing);
  show(drawing);
  return true;
}

function label(drawing) {
  const w = words();
  const { controls, view, enlarge: enlargeButton, steps, slider, play } = drawing.parts;
  const { playing } = drawing.animation;
  controls.setAttribute('aria-label', w.controls);
  view.querySelector('svg')?.setAttribute('aria-label', `${w.drawing}: ${drawing.phases.join('; ')}`);
  enlargeButton.textContent = `⤢ ${w.enlarge}`;
  steps.forEach((step, i) => step.replaceChildren(element('span', 'number', String(i + 1)), w.steps[i]));
  slider.setAttribute('aria-label', w.slider);
  play.textContent = playing ? `❚❚ ${w.pause}` : `▶ ${w.play}`;
  play.setAttribute('aria-pressed', String(playing));
}

// The moving car at the current frame, its wheels as in the current phase.
function show({ scene, frame, phase, phases, parts }) {
  const f = scene.frames;
  scene.car.setAttribute('transform', `translate(${f[3 * frame]} ${f[3 * frame + 1]}) rotate(${f[3 * frame + 2]})`);
  scene.kerbWheel.setAttribute('transform', `rotate(${scene.wheels[2 * phase]})`);
  scene.roadWheel.setAttribute('transform', `rotate(${scene.wheels[2 * phase + 1]})`);
  parts.slider.value = String(frame);
  const text = phases[phase];
  if (parts.phaseText.textContent !== text) parts.phaseText.textContent = text;
  parts.slider.setAttribute('aria-valuetext', text);
  parts.steps.forEach((step, i) => step.setAttribute('aria-current', String(i === phase)));
  parts.figure.dataset.phase = String(phase + 1);
  parts.figure.dataset.frame = String(frame);
}

// Moves on by the frames that elapsed ms take, to the end of the phase at most; from
// there the next phase follows after the dwell, and after the last one, or a phase
// played alone, it stops.
function advance(drawing, elapsed, now) {
  const end = drawing.scene.phaseEnds[drawing.phase];
  drawing.frame = Math.min(end, drawing.frame + Math.max(1, Math.round((elapsed * framesPerSecond) / 1000)));
  if (drawing.frame !== end) return;
  if (drawing.phase === 2 || drawing.phaseAlone) {
    setPlaying(drawing, false);
  } else {
    drawing.phase += 1;
    drawing.animation.dwellUntil = now + dwellMs;
  }
}

function tick(drawing, now) {
  const { animation } = drawing;
  animation.request = 0;
  if (!animation.playing) return;
  const elapsed = Math.min(now - animation.last, 250);
  animation.last = now;
  if (now >= animation.dwellUntil) {
    advance(drawing, elapsed, now);
    show(drawing);
  }
  if (animation.playing) animation.request = requestAnimationFrame((time) => tick(drawing, time));
}

function setPlaying(drawing, on) {
  const { animation } = drawing;
  animation.playing = on && document.visibilityState !== 'hidden';
  if (animation.playing && animation.request === 0) {
    animation.last = performance.now();
    animation.request = requestAnimationFrame((time) => tick(drawing, time));
  }
  if (!animation.playing && animation.request !== 0) {
    cancelAnimationFrame(animation.request);
    animation.request = 0;
  }
  label(drawing);
}

function goToPhase(drawing, i) {
  setPlaying(drawing, false);
  drawing.phase = i;
  drawing.frame = phaseStart(drawing.scene, i);
  show(drawing);
}

// Plays on from where it stands, or from the start once at the end; pauses while playing.
function playOrPause(drawing) {
  drawing.phaseAlone = false;
  if (!drawing.animation.playing && drawing.frame === lastFrame(drawing.scene)) {
    drawing.phase = 0;
    drawing.frame = 0;
  }
  setPlaying(drawing, !drawing.animation.playing);
}

function scrub(drawing) {
  setPlaying(drawing, false);
  drawing.frame = Number(drawing.parts.slider.value);
  drawing.phase = phaseOfFrame(drawing.scene, drawing.frame);
  show(drawing);
}

// No animation runs in a hidden tab; it goes on where it was when the tab shows again.
function followVisibility(drawing) {
  const { animation } = drawing;
  if (document.visibilityState === 'hidden') {
    animation.resume = animation.playing;
    setPlaying(drawing, false);
  } else if (animation.resume) {
    animation.resume = false;
    setPlaying(drawing, true);
  }
}

function wireControls(drawing) {
  const { parts } = drawing;
  parts.steps.forEach((step, i) => step.addEventListener('click', () => goToPhase(drawing, i)));
  parts.play.addEventListener('click', () => playOrPause(drawing));
  parts.slider.addEventListener('input', () => scrub(drawing));
  const enlargeHere = () => enlarge(parts.figure, parts.enlarge);
  parts.view.addEventListener('click', enlargeHere);
  parts.enlarge.addEventListener('click', enlargeHere);
}

// Takes the phases' captions in the language and for the side of the moment, which a
// new width leaves as they are.
function rephrase(drawing) {
  drawing.phases = sentences.about(drawing.click).phases;
}

// Follows the tab's visibility, and the language and the side of the road by drawing
// anew; returns what stops it.
function followPage(drawing) {
  const onVisibility = () => followVisibility(drawing);
  document.addEventListener('visibilitychange', onVisibility);
  const redraw = () => {
    rephrase(drawing);
    render(drawing);
  };
  const stops = [language.follow(redraw), kerb.follow(redraw)];
  return () => {
    document.removeEventListener('visibilitychange', onVisibility);
    for (const stop of stops) stop();
  };
}

const lessMotion = () => matchMedia('(prefers-reduced-motion: reduce)').matches;

// Plays from the start, or shows the end pose paused when the system asks for less
// motion or the guide is one of an earlier visit.
function begin(drawing, animate) {
  if (!animate || lessMotion()) {
    drawing.phase = 2;
    drawing.frame = lastFrame(drawing.scene);
    show(drawing);
  } else {
    setPlaying(drawing, true);
  }
}

// The drawing of one result with its controls, for click as sentences.js takes one.
export function create(click) {
  const drawing = {
    click,
    parts: makeParts(),
    scene: null,    // what the core drew for the layout shown, once started
    phases: [],     // the three steps' texts, in the page's language for its side
    frame: 0,       // index into scene.frames / 3
    phase: 0,       // 0, 1, 2: the guide's steps 1, 2, 3
    phaseAlone: false,  // whether playing stops at the end of this phase
    // request: the animation frame asked for, or 0; last: the time of the frame before;
    // resume: whether to play again once the tab shows.
    animation: { playing: false, request: 0, last: 0, dwellUntil: 0, resume: false },
  };
  wireControls(drawing);
  const unfollow = followPage(drawing);
  const resized = new ResizeObserver(() => {
    if (drawing.parts.figure.clientWidth > 0 && layoutFor(drawing.parts) !== drawing.scene.layout) render(drawing);
  });
  return {
    figure: drawing.parts.figure,
    // Draws once the figure is in the page, so that its width picks the layout, and
    // plays unless animate is false.
    start({ animate = true } = {}) {
      rephrase(drawing);
      if (!render(drawing)) return false;
      resized.observe(drawing.parts.figure);
      begin(drawing, animate);
      return true;
    },
    pause: () => setPlaying(drawing, false),
    // Plays phase i (0, 1, 2) alone to its end pose, or shows that pose when the
    // system asks for less motion.
    playPhase(i) {
      goToPhase(drawing, i);
      drawing.phaseAlone = true;
      if (!lessMotion()) {
        setPlaying(drawing, true);
        return;
      }
      drawing.frame = drawing.scene.phaseEnds[i];
      show(drawing);
    },
    dispose() {
      setPlaying(drawing, false);
      resized.disconnect();
      unfollow();
    },
  };
}
