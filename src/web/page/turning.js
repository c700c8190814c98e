'use strict';
// The turning figure as a turning circle (a diameter, as spec sheets give it) or as a
// radius; the field's label and a note say which one the page computes with.
(() => {
  const Parkanleitung = (globalThis.Parkanleitung ??= {});
  const texts = {
    de: { radius: 'Radius', circle: 'Wendekreis',
      note: { radius: 'Die Seite rechnet mit diesem Radius (halber Wendekreis).',
        circle: 'Wendekreis W aus dem Datenblatt; die Seite rechnet mit dem Radius R = W / 2.' } },
    en: { radius: 'Turning radius', circle: 'Turning circle',
      note: { radius: 'The page computes with this radius (half the turning circle).',
        circle: 'Turning circle W from the spec sheet; the page computes with the radius R = W / 2.' } },
  };
  const choices = [...document.querySelectorAll('input[name="turning"]')];
  const label = document.getElementById('R-label');
  const note = document.getElementById('turning-note');

  const current = () => choices.find((choice) => choice.checked).value;

  const words = () => texts[Parkanleitung.language.current()];
  // The field's name for a choice, in the page's language.
  const name = (choice) => words()[choice];

  function render() {
    label.textContent = name(current());
    note.textContent = words().note[current()];
  }

  function set(value) {
    const choice = choices.find((c) => c.value === value);
    if (choice) choice.checked = true;
    render();
  }

  for (const choice of choices) choice.addEventListener('change', render);
  document.addEventListener('parkanleitung:language', render);
  render();
  Parkanleitung.turning = { current, set, name };
})();
