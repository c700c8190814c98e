// What the page says aloud in the car: the step mode's prompts in a voice of the page's
// language (the Web Speech API's speechSynthesis), with a switch the page remembers,
// and a tone at the moments the driver acts on. Without a voice for the language it
// stays silent, and the step mode says so.
import { readText, writeText } from './storage.js';

const synthesis = globalThis.speechSynthesis ?? null;
let on = readText('speech') !== 'off';

// Whether the prompts are spoken; the switch starts on.
export const enabled = () => on;

// Turns the prompts on or off, kept for the next visit; off silences what is being said.
export function setEnabled(value) {
  on = value;
  writeText('speech', value ? 'on' : 'off');
  if (!value) synthesis?.cancel();
}

// How long a browser may take to list its voices after the page asks first.
const voicesMs = 1500;

function listedVoices() {
  if (!synthesis) return Promise.resolve([]);
  const now = synthesis.getVoices();
  if (now.length > 0) return Promise.resolve(now);
  return new Promise((resolve) => {
    const done = () => {
      synthesis.removeEventListener('voiceschanged', done);
      clearTimeout(timer);
      resolve(synthesis.getVoices());
    };
    const timer = setTimeout(done, voicesMs);
    synthesis.addEventListener('voiceschanged', done);
  });
}

// The voice for lang ("de" or "en"): one of the browser's region first, one on the
// device (which speaks offline) before one on a server; null when none is installed.
export async function voiceFor(lang) {
  const region = (navigator.language ?? '').toLowerCase();
  const tagOf = (voice) => voice.lang.toLowerCase().replaceAll('_', '-');
  const fitting = (await listedVoices()).filter((voice) => tagOf(voice).split('-')[0] === lang);
  const score = (voice) => (tagOf(voice) === region ? 2 : 0) + (voice.localService ? 1 : 0);
  return fitting.sort((a, b) => score(b) - score(a))[0] ?? null;
}

// Says text in voice at once, cutting off what was still being said; nothing when the
// switch is off or there is no voice.
export function say(text, voice) {
  if (!on || !voice || !synthesis) return;
  const utterance = new SpeechSynthesisUtterance(text);
  utterance.voice = voice;
  utterance.lang = voice.lang;
  synthesis.cancel();
  synthesis.speak(utterance);
}

// Stops what is being said, the switch left as it is.
export function quiet() { synthesis?.cancel(); }

let audio = null;

// Readies the tone; called from a tap, since a browser lets a page sound only after
// one (the tap that opens the step mode).
export function prepareTone() {
  if (!audio && globalThis.AudioContext) audio = new AudioContext();
  audio?.resume();
}

// Two short high beeps, over any voice.
export function tone() {
  if (!audio) return;
  const gain = audio.createGain();
  gain.connect(audio.destination);
  for (const start of [0, 0.18]) {
    const beep = audio.createOscillator();
    beep.frequency.value = 1175;
    beep.connect(gain);
    beep.start(audio.currentTime + start);
    beep.stop(audio.currentTime + start + 0.12);
  }
  gain.gain.value = 0.4;
}
