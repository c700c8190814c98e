'use strict';
// Loads the core (the WebAssembly module) and says so on the button; when it cannot
// load, a message on the page says what to do instead of a button grey for ever.
(() => {
  const Parkanleitung = (globalThis.Parkanleitung ??= {});
  const texts = {
    de: { loading: 'Der Rechenkern wird geladen …', failed: 'Rechenkern nicht verfügbar' },
    en: { loading: 'Loading the calculator …', failed: 'Calculator not available' },
  };
  const status = document.getElementById('go-status');
  const button = document.getElementById('go');
  let state = 'loading';

  function render() {
    const words = texts[Parkanleitung.language.current()];
    status.textContent = state === 'ready' ? '' : words[state];
  }

  function fail(error) {
    state = 'failed';
    button.setAttribute('aria-busy', 'false');
    render();
    document.getElementById('core-failure').hidden = false;
    console.error('Parkanleitung: the calculator could not be loaded', error);
  }

  button.setAttribute('aria-busy', 'true');
  render();
  document.addEventListener('parkanleitung:language', render);
  document.getElementById('core-reload').addEventListener('click', () => location.reload());

  // Resolves once the core is loaded, and never when it cannot load. A blocked or
  // missing script leaves no factory; a corrupt or unreachable .wasm rejects.
  Parkanleitung.core = (async () => {
    if (typeof globalThis.createParkanleitung !== 'function') throw new Error('parkanleitung.js did not load');
    return globalThis.createParkanleitung();
  })().then((core) => {
    state = 'ready';
    button.setAttribute('aria-busy', 'false');
    render();
    return core;
  }, (error) => {
    fail(error);
    return new Promise(() => {});
  });
})();
