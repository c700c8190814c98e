// Loads the core (the WebAssembly module) and says so on the button; when it cannot
// load, a message on the page says what to do instead of a button grey for ever.
import * as language from './language.js';

const texts = {
  de: { loading: 'Der Rechenkern wird geladen …', failed: 'Rechenkern nicht verfügbar' },
  en: { loading: 'Loading the calculator …', failed: 'Calculator not available' },
};
const status = document.getElementById('go-status');
const button = document.getElementById('go');
let state = 'loading';

function render() {
  const words = texts[language.current()];
  status.textContent = state === 'ready' ? '' : words[state];
}

function fail(error) {
  state = 'failed';
  button.disabled = true;
  button.setAttribute('aria-busy', 'false');
  render();
  document.getElementById('core-failure').hidden = false;
  console.error('Parkanleitung: the calculator could not be loaded', error);
}

// A download that brings no byte for this long has stalled, however slow it was before.
const stallMs = 10000;

// The module compiled as its bytes arrive, from a download given up once no byte has
// come for stallMs. Its type is the module's whatever the server says, as the core's
// own loader falls back to the bytes of any type.
async function instantiate(imports) {
  const download = new AbortController();
  let timer;
  const watch = () => {
    clearTimeout(timer);
    timer = setTimeout(() => download.abort(new Error(`no byte of parkanleitung.wasm for ${stallMs} ms`)), stallMs);
  };
  try {
    watch();
    const response = await fetch(new URL('parkanleitung.wasm', import.meta.url),
      { credentials: 'same-origin', signal: download.signal });
    if (!response.ok) throw new Error(`parkanleitung.wasm: HTTP ${response.status}`);
    watch();
    const body = response.body.pipeThrough(new TransformStream({
      transform(chunk, next) {
        watch();
        next.enqueue(chunk);
      },
    }));
    return await WebAssembly.instantiateStreaming(new Response(body, { headers: { 'Content-Type': 'application/wasm' } }),
      imports);
  } finally {
    clearTimeout(timer);
  }
}

// The core's script is imported when the page runs rather than with the page's
// modules, so that a missing or blocked one fails here, where it can be said.
async function load() {
  const { default: createParkanleitung } = await import('./parkanleitung.js');
  return new Promise((resolve, reject) => {
    createParkanleitung({
      instantiateWasm(imports, receive) {
        instantiate(imports).then(({ instance, module }) => receive(instance, module), reject);
        return {};
      },
    }).then(resolve, reject);
  });
}

button.setAttribute('aria-busy', 'true');
render();
language.follow(render);
document.getElementById('core-reload').addEventListener('click', () => location.reload());

// The core, once loaded. When it cannot load (its script missing or blocked, its
// module corrupt, unreachable or stalled), the notice shows and this never settles.
export const core = load().then((loaded) => {
  state = 'ready';
  button.setAttribute('aria-busy', 'false');
  render();
  return loaded;
}, (error) => {
  fail(error);
  return new Promise(() => {});
});
