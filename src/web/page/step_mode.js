// The step mode: the guide one phase at a time, filling the screen, for the driver in
// the car. Large type, the phase's picture from the animation, the steering wheel's
// direction, big Back and Next buttons and the lower half of the screen as Next; the
// screen kept on, the steps and prompts spoken. In steps 2 and 3 the phone counts the
// car's turn from the driver's tap at full lock, says when to counter-steer at the
// exact angle and when the car is straight again, and says so when it cannot count.
// Every sentence comes from the core, in the page's language for its side of the road.
import { button, element } from './dom.js';
import * as drawings from './drawing.js';
import * as kerb from './kerb.js';
import * as language from './language.js';
import { keepOn, letOff } from './screen_on.js';
import * as speech from './speech.js';
import { readText, writeText } from './storage.js';
import { turnCounter } from './turn_counter.js';
import { startSensors } from './turn_sensors.js';

// The labels of the mode's own controls; the leads are those of leadSeconds.
const labels = {
  de: { open: 'Schritt für Schritt', next: 'Weiter', done: 'Fertig', leads: ['kein', '0,5 s', '1 s'] },
  en: { open: 'Step by step', next: 'Next', done: 'Done', leads: ['none', '0.5 s', '1 s'] },
};
const leadSeconds = [0, 0.5, 1];

const root = document.getElementById('step-mode');
const byId = (id) => document.getElementById(id);
const parts = {
  title: byId('step-title'), steering: byId('step-steering'), text: byId('step-text'),
  picture: root.querySelector('.step-picture'), turn: byId('step-turn'), arc: byId('dial-arc'),
  turned: byId('dial-turned'), target: byId('dial-target'), prompt: byId('step-prompt'), notes: byId('step-notes'),
  back: byId('step-back'), next: byId('step-next'), speech: byId('step-speech'), lead: byId('step-lead'),
};

// The mode while it is open, else null.
let shown = null;

const counts = (mode) => mode.status === 'motion' || mode.status === 'orientation';
const say = (mode, text) => speech.say(text, mode.voice);

function renderNotes(mode) {
  const { notes } = mode.words;
  const list = [mode.screenOn ? null : notes.noWakeLock, speech.enabled() && mode.voice === null ? notes.noVoice : null,
    mode.sensorNote];
  parts.notes.replaceChildren(...list.filter(Boolean).map((note) => element('li', undefined, note)));
}

// What the mode says about the count: why there is none, what to do before it, how
// it was balanced, or that it was lost.
function sensorNote(mode) {
  const { notes } = mode.words;
  if (mode.status === 'noSensor' || mode.status === 'noPermission') return notes[mode.status];
  if (!counts(mode) || mode.phase === 0) return null;
  if (mode.lost) return notes[mode.lost];
  if (!mode.started) return notes.holdStill;
  return mode.started.calibrated ? mode.core.driftBalanced(mode.started.drift, mode.lang) : notes.uncalibrated;
}

function render(mode) {
  const step = mode.words.steps[mode.phase];
  parts.title.textContent = step.title;
  parts.steering.textContent = step.steering;
  parts.text.textContent = step.text;
  parts.back.disabled = mode.phase === 0;
  const waiting = mode.phase === 1 && counts(mode) && !mode.started;
  parts.next.textContent = waiting ? mode.words.prompts.turnNow
    : mode.phase === 2 ? labels[mode.lang].done : labels[mode.lang].next;
  parts.turn.hidden = !counts(mode) || mode.phase === 0;
  parts.target.textContent = mode.words.dial[mode.phase === 1 ? 0 : 1];
  root.dataset.step = String(mode.phase + 1);
  mode.sensorNote = sensorNote(mode);
  renderNotes(mode);
}

function prompt(mode, text, kind = 'prompt') {
  parts.prompt.textContent = text;
  parts.prompt.dataset.kind = kind;
}

// Shows step phase (0, 1, 2), its picture playing, and speaks it unless a prompt
// says what to do instead.
function goTo(mode, phase, { spoken = true } = {}) {
  mode.phase = phase;
  mode.drawing.playPhase(phase);
  prompt(mode, '');
  render(mode);
  if (spoken) say(mode, mode.words.steps[phase].spoken);
}

function startCount(mode) {
  mode.started = mode.counter.start(performance.now());
  say(mode, mode.words.spoken.turnNow);
  render(mode);
}

function next(mode) {
  if (mode.phase === 0) {
    goTo(mode, 1);
  } else if (mode.phase === 1 && counts(mode) && !mode.started) {
    startCount(mode);
  } else if (mode.phase === 1) {
    mode.counter.counterSteer(performance.now());
    goTo(mode, 2);
  } else {
    close();
  }
}

function back(mode) {
  if (mode.phase === 1) {
    mode.counter.reset();
    mode.started = null;
    mode.lost = null;
  }
  if (mode.phase > 0) goTo(mode, mode.phase - 1);
}

function onEvent(mode, event) {
  const { words } = mode;
  if (event.kind === 'wrongWay') {
    const text = words.wrongWay[event.phase === 'fullLock' ? 0 : 1];
    prompt(mode, text, 'warning');
    say(mode, text);
  } else if (event.kind === 'rightWay') {
    if (parts.prompt.dataset.kind === 'warning') prompt(mode, '');
  } else if (event.kind === 'counterSteer' || event.kind === 'straight') {
    const which = event.kind === 'counterSteer' ? 'counterSteerNow' : 'straightStop';
    if (event.kind === 'counterSteer') goTo(mode, 2, { spoken: false });
    prompt(mode, words.prompts[which]);
    say(mode, words.spoken[which]);
    speech.tone();
  } else if (event.kind === 'unreliable') {
    mode.lost = event.reason === 'moved' ? 'unreliable' : 'interrupted';
    render(mode);
    say(mode, words.notes[mode.lost]);
  }
}

// The count on the dial, against the angle while turning and back to straight.
function showCount(mode, now) {
  const turned = mode.counter.turnedAt(now);
  const text = turned === null ? (mode.lost ? '–' : mode.core.degrees(0, mode.lang))
    : mode.core.degrees(turned, mode.lang);
  if (parts.turned.textContent !== text) parts.turned.textContent = text;
  const share = turned === null ? 0 : Math.min(1, Math.max(0, turned / mode.words.angle));
  parts.arc.setAttribute('stroke-dasharray', `${(share * 100).toFixed(2)} 100`);
  root.dataset.turned = turned === null ? '' : String(turned);
}

function frame(mode) {
  mode.frame = requestAnimationFrame(() => frame(mode));
  const now = performance.now();
  showCount(mode, now);
  for (const event of mode.counter.tick(now)) onEvent(mode, event);
}

// Everything but the mode is out of reach while it is open.
function setOthersInert(inert) {
  for (const other of document.body.children) {
    if (other !== root) other.inert = inert;
  }
}

function close({ fromHistory = false } = {}) {
  const mode = shown;
  if (!mode) return;
  shown = null;
  cancelAnimationFrame(mode.frame);
  mode.sensors.stop();
  speech.quiet();
  mode.drawing.dispose();
  parts.picture.replaceChildren();
  root.hidden = true;
  setOthersInert(false);
  mode.opener.focus();
  // Leaving the full screen moves the focus in some browsers.
  letOff().then(() => mode.opener.focus());
  if (!fromHistory && history.state?.parkanleitungSteps) history.back();
}

function currentLead() {
  const stored = Number(readText('lead'));
  return leadSeconds.includes(stored) ? stored : 0;
}

// Opens the mode for a guide: click as sentences.js takes it, opener the button that
// opened it, which has the focus again afterwards.
function open(click, opener) {
  if (shown) return;
  const { core } = click;
  const lang = language.current();
  const side = kerb.side();
  const words = core.stepWords(...click.texts, click.separator, click.circle, lang, side);
  if (!words) return;
  // Reversing at full lock turns the car counterclockwise into a space on the right.
  const counter = turnCounter({ sign: side === 'left' ? -1 : 1, target: words.angle, lead: currentLead() });
  // What needs the tap comes first: the sensors' permission, the sound, the screen.
  const sensors = startSensors(counter);
  speech.prepareTone();
  const screen = keepOn(root);
  const mode = { core, words, lang, counter, sensors, opener, status: 'starting', voice: undefined, screenOn: true,
    phase: 0, started: null, lost: null, sensorNote: null, frame: 0, drawing: drawings.create(click) };
  shown = mode;
  root.hidden = false;
  setOthersInert(true);
  history.pushState({ parkanleitungSteps: true }, '');
  parts.picture.replaceChildren(mode.drawing.figure);
  mode.drawing.start();
  parts.speech.checked = speech.enabled();
  parts.lead.replaceChildren(...leadSeconds.map((seconds, i) => new Option(labels[lang].leads[i], String(seconds))));
  parts.lead.value = String(currentLead());
  goTo(mode, 0, { spoken: false });
  parts.next.focus();
  frame(mode);
  screen.then((on) => {
    mode.screenOn = on;
    if (shown === mode) renderNotes(mode);
  });
  sensors.status.then((status) => {
    mode.status = status;
    if (shown === mode) render(mode);
  });
  speech.voiceFor(lang).then((voice) => {
    mode.voice = voice;
    if (shown !== mode) return;
    renderNotes(mode);
    if (!mode.started) say(mode, words.steps[mode.phase].spoken);
  });
}

// The button that opens the mode for a click's guide, said its sentences; null for a
// guide without the three phases.
export function opener(click, said) {
  if (said.phases.length === 0) return null;
  const node = button('step-open');
  for (const lang of ['de', 'en']) {
    const caption = element('span', undefined, labels[lang].open);
    caption.lang = lang;
    node.append(caption);
  }
  node.addEventListener('click', () => open(click, node));
  return node;
}

byId('step-close').addEventListener('click', () => close());
parts.back.addEventListener('click', () => back(shown));
parts.next.addEventListener('click', () => next(shown));
// The lower half of the screen is Next, wherever no control is.
root.addEventListener('click', (event) => {
  if (!shown || event.target.closest('button, input, select, label, a')) return;
  if (event.clientY >= root.getBoundingClientRect().top + root.clientHeight / 2) next(shown);
});
root.addEventListener('keydown', (event) => {
  if (event.key === 'Escape') close();
});
parts.speech.addEventListener('change', () => {
  speech.setEnabled(parts.speech.checked);
  renderNotes(shown);
});
parts.lead.addEventListener('change', () => {
  writeText('lead', parts.lead.value);
  shown.counter.setLead(Number(parts.lead.value));
});
addEventListener('popstate', () => close({ fromHistory: true }));
document.addEventListener('visibilitychange', () => {
  if (shown && document.visibilityState === 'hidden') shown.counter.interrupt();
});
