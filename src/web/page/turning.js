'use strict';
// The turning figure as a turning circle (a diameter, as spec sheets give it) or as a
// radius; the field's label and a note say which one the page computes with.
(() => {
  const Parkanleitung = (globalThis.Parkanleitung ??= {});
  const notes = {
    de: { radius: 'Die Seite rechnet mit diesem Radius (halber Wendekreis).',
      circle: 'Wendekreis W aus dem Datenblatt; die Seite rechnet mit dem Radius R = W / 2.' },
    en: { radius: 'The page computes with this radius (half the turning circle).',
      circle: 'Turning circle W from the spec sheet; the page computes with the radius R = W / 2.' },
  };
  const choices = [...document.querySelectorAll('input[name="turning"]')];
  const label = document.getElementById('R-label');
  const note = document.getElementById('turning-note');

  const current = () => choices.find((choice) => choice.checked).value;

  function render() {
    label.textContent = Parkanleitung.language.fieldName(current());
    note.textContent = notes[Parkanleitung.language.current()][current()];
  }

  function set(value) {
    const choice = choices.find((c) => c.value === value);
    if (choice) choice.checked = true;
    render();
  }

  for (const choice of choices) choice.addEventListener('change', render);
  document.addEventListener('parkanleitung:language', render);
  render();
  Parkanleitung.turning = { current, set };
})();
