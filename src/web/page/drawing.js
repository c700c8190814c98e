'use strict';
// The animated drawing of a result. The core draws it and hands over the moving car's
// transform frame by frame along the model's own path (about 600 frames, each phase's
// end exactly the drawing's poses 1, 2, 3) and the front wheels' angles per phase; this
// file only shows those frames, never computing a position of its own.
// A block of its own: the page's classic scripts share one scope for their constants.
{
const Parkanleitung = (globalThis.Parkanleitung ??= {});
Parkanleitung.drawing = (() => {
  const texts = {
    de: {
      phase: (o, side) => [
        `1 Geradeaus, bis Ihr Heck ${o.startOffset} mm ${o.startSide} dem Heck des Fahrzeugs ${side} von Ihnen steht`,
        `2 Voll einschlagen und zurücksetzen, bis sich Ihr Auto um ${o.turningDegrees} Grad gedreht hat`,
        '3 Gegenlenken und zurücksetzen, bis Ihr Auto parallel zur Straße steht',
      ],
      left: 'links', right: 'rechts',
      steps: ['Geradeaus', 'Einschlagen', 'Gegenlenken'],
      play: 'Abspielen', pause: 'Anhalten', slider: 'Stelle auf dem Weg', controls: 'Ablauf des Einparkens',
      enlarge: 'Vergrößern', close: 'Schließen', zoom: 'Zoomen', drawing: 'Zeichnung des Einparkens',
      kerb: 'Parken links',
    },
    en: {
      phase: (o, side) => [
        `1 Straight on until your rear is ${o.startOffset} mm ${o.startSide === 'vor' ? 'ahead of' : 'behind'} the rear of the car on your ${side}`,
        `2 Full lock, reverse until your car has turned by ${o.turningDegrees} degrees`,
        '3 Counter-steer, reverse until your car is parallel to the road',
      ],
      left: 'left', right: 'right',
      steps: ['Straight on', 'Full lock', 'Counter-steer'],
      play: 'Play', pause: 'Pause', slider: 'Position along the way', controls: 'The manoeuvre step by step',
      enlarge: 'Enlarge', close: 'Close', zoom: 'Zoom', drawing: 'Drawing of the manoeuvre',
      kerb: 'Park on the left',
    },
  };
  const words = () => texts[Parkanleitung.language.current()];

  // Which side of the road one parks on, remembered like the language.
  const kerbKey = 'parkanleitung.kerb';
  let kerb = (() => {
    try {
      return localStorage.getItem(kerbKey) === 'left' ? 'left' : 'right';
    } catch {
      return 'right';
    }
  })();
  const side = () => kerb;

  // Frames a second while playing, and the pause at each phase's end while the driver steers.
  const framesPerSecond = 75;
  const dwellMs = 700;
  const narrowBelow = 760;  // CSS px of figure: from here the wide layout's labels are 12 px or more

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  let dialog;
  function enlargeDialog() {
    if (dialog) return dialog;
    dialog = element('dialog', 'drawing-dialog');
    dialog.setAttribute('aria-label', words().enlarge);
    const close = element('button', 'dialog-close', words().close);
    close.type = 'button';
    close.addEventListener('click', () => dialog.close());
    const zoom = element('button', 'dialog-zoom', words().zoom);
    zoom.type = 'button';
    zoom.setAttribute('aria-pressed', 'false');
    zoom.addEventListener('click', () => {
      const zoomed = dialog.classList.toggle('zoomed');
      zoom.setAttribute('aria-pressed', String(zoomed));
    });
    const bar = element('div', 'dialog-bar');
    bar.append(zoom, close);
    dialog.append(bar, element('div', 'dialog-body'));
    document.body.append(dialog);
    // Back closes the enlarged drawing, as it would a page of its own.
    window.addEventListener('popstate', () => {
      if (dialog.open) dialog.close();
    });
    dialog.addEventListener('close', () => {
      dialog.classList.remove('zoomed');
      zoom.setAttribute('aria-pressed', 'false');
      if (history.state?.parkanleitungDrawing) history.back();
      dialog.returnTo?.();
    });
    return dialog;
  }

  // The drawing of one result with its controls; outcome is the answer, core the
  // module, inputs the five texts, the separator and the turning choice they were read
  // with.
  function create(core, inputs, outcome) {
    const figure = element('figure', 'drawing');
    // Tapping the drawing enlarges it; the keyboard has the button beside it.
    const view = element('div', 'drawing-view');
    const enlarge = element('button', 'enlarge');
    enlarge.type = 'button';
    const controls = element('div', 'drawing-controls');
    controls.setAttribute('role', 'group');
    const play = element('button', 'play');
    play.type = 'button';
    const steps = [0, 1, 2].map((i) => {
      const step = element('button', 'step');
      step.type = 'button';
      step.addEventListener('click', () => goToPhase(i));
      return step;
    });
    const slider = element('input', 'scrub');
    slider.type = 'range';
    slider.min = '0';
    slider.step = '1';
    const phaseText = element('p', 'phase');
    phaseText.setAttribute('aria-live', 'polite');
    const stepRow = element('div', 'steps');
    stepRow.append(...steps);
    // The slider right beneath the drawing it moves, the buttons beneath the phase.
    controls.append(play, enlarge, stepRow);
    figure.append(view, slider, phaseText, controls);

    let motion = null;   // what the core gave for the current layout
    let moving = null;   // its moving car and front wheels, found once a drawing
    let phases = [];     // the three steps' texts, in the page's language for its side
    let layout = null;
    let frame = 0;       // index into motion.frames / 3
    let phase = 0;       // 0, 1, 2: the guide's steps 1, 2, 3
    let playing = false;
    let request = 0;
    let last = 0;
    let dwellUntil = 0;

    const lastFrame = () => motion.phaseEnds[2];
    const phaseStart = (i) => (i === 0 ? 0 : motion.phaseEnds[i - 1]);
    const phaseOfFrame = (f) => (f <= motion.phaseEnds[0] ? 0 : f <= motion.phaseEnds[1] ? 1 : 2);

    // The narrow layout is drawn as wide as it is shown, so that its labels keep their size.
    const layoutFor = () => (figure.clientWidth > 0 && figure.clientWidth < narrowBelow
      ? `narrow ${Math.round(view.clientWidth || figure.clientWidth)}` : 'wide');

    function render() {
      const wanted = layoutFor();
      const [name, width] = wanted.split(' ');
      const made = core.drawing(...inputs, kerb, Parkanleitung.language.current(), name, Number(width ?? 0));
      if (!made.svg) return false;
      layout = wanted;
      motion = { frames: made.frames, phaseEnds: Array.from(made.phaseEnds), wheels: made.wheels };
      const svg = document.importNode(new DOMParser().parseFromString(made.svg, 'image/svg+xml').documentElement, true);
      svg.removeAttribute('width');
      svg.removeAttribute('height');
      view.replaceChildren(svg);
      const car = svg.querySelector('.moving-car');
      moving = { car, kerbWheel: car.querySelector('.wheel-kerb'), roadWheel: car.querySelector('.wheel-road') };
      slider.max = String(lastFrame());
      frame = Math.min(frame, lastFrame());
      label();
      show();
      return true;
    }

    function label() {
      const w = words();
      phases = w.phase(outcome, w[kerb]);
      controls.setAttribute('aria-label', w.controls);
      view.querySelector('svg')?.setAttribute('aria-label', `${w.drawing}: ${phases.join('; ')}`);
      enlarge.textContent = `⤢ ${w.enlarge}`;
      steps.forEach((step, i) => step.replaceChildren(element('span', 'number', String(i + 1)), w.steps[i]));
      slider.setAttribute('aria-label', w.slider);
      play.textContent = playing ? `❚❚ ${w.pause}` : `▶ ${w.play}`;
      play.setAttribute('aria-pressed', String(playing));
    }

    // The moving car at the current frame, its wheels as in the current phase.
    function show() {
      const f = motion.frames;
      moving.car.setAttribute('transform', `translate(${f[3 * frame]} ${f[3 * frame + 1]}) rotate(${f[3 * frame + 2]})`);
      moving.kerbWheel.setAttribute('transform', `rotate(${motion.wheels[2 * phase]})`);
      moving.roadWheel.setAttribute('transform', `rotate(${motion.wheels[2 * phase + 1]})`);
      slider.value = String(frame);
      const text = phases[phase];
      if (phaseText.textContent !== text) phaseText.textContent = text;
      slider.setAttribute('aria-valuetext', text);
      steps.forEach((step, i) => step.setAttribute('aria-current', String(i === phase)));
      figure.dataset.phase = String(phase + 1);
      figure.dataset.frame = String(frame);
    }

    function tick(now) {
      request = 0;
      if (!playing) return;
      const elapsed = Math.min(now - last, 250);
      last = now;
      if (now >= dwellUntil) {
        const end = motion.phaseEnds[phase];
        frame = Math.min(end, frame + Math.max(1, Math.round((elapsed * framesPerSecond) / 1000)));
        if (frame === end) {
          if (phase === 2) {
            setPlaying(false);
          } else {
            phase += 1;
            dwellUntil = now + dwellMs;
          }
        }
        show();
      }
      if (playing) request = requestAnimationFrame(tick);
    }

    function setPlaying(on) {
      playing = on && document.visibilityState !== 'hidden';
      if (playing && request === 0) {
        last = performance.now();
        request = requestAnimationFrame(tick);
      }
      if (!playing && request !== 0) {
        cancelAnimationFrame(request);
        request = 0;
      }
      label();
    }

    function goToPhase(i) {
      setPlaying(false);
      phase = i;
      frame = phaseStart(i);
      show();
    }

    play.addEventListener('click', () => {
      if (!playing && frame === lastFrame()) {
        phase = 0;
        frame = 0;
      }
      setPlaying(!playing);
    });
    slider.addEventListener('input', () => {
      setPlaying(false);
      frame = Number(slider.value);
      phase = phaseOfFrame(frame);
      show();
    });
    // No animation runs in a hidden tab; it goes on where it was when the tab shows again.
    let resume = false;
    const onVisibility = () => {
      if (document.visibilityState === 'hidden') {
        resume = playing;
        setPlaying(false);
      } else if (resume) {
        resume = false;
        setPlaying(true);
      }
    };
    document.addEventListener('visibilitychange', onVisibility);

    // render labels the controls and the drawing anew.
    document.addEventListener('parkanleitung:language', render);
    document.addEventListener('parkanleitung:kerb', render);
    const resized = new ResizeObserver(() => {
      if (figure.clientWidth > 0 && layoutFor() !== layout) render();
    });

    const enlargeInPage = () => {
      const d = enlargeDialog();
      if (d.open) return;
      const placeholder = element('div', 'drawing-placeholder');
      placeholder.style.height = `${figure.offsetHeight}px`;
      figure.replaceWith(placeholder);
      d.querySelector('.dialog-body').replaceChildren(figure);
      d.returnTo = () => {
        placeholder.replaceWith(figure);
        d.returnTo = null;
        enlarge.hidden = false;
        enlarge.focus();
      };
      enlarge.hidden = true;
      d.showModal();
      history.pushState({ parkanleitungDrawing: true }, '');
    };
    view.addEventListener('click', enlargeInPage);
    enlarge.addEventListener('click', enlargeInPage);

    const reduced = matchMedia('(prefers-reduced-motion: reduce)').matches;
    return {
      figure,
      // Draws once the figure is in the page, so that its width picks the layout.
      start() {
        if (!render()) return false;
        resized.observe(figure);
        if (reduced) {
          phase = 2;
          frame = lastFrame();
          show();
        } else {
          setPlaying(true);
        }
        return true;
      },
      pause: () => setPlaying(false),
      dispose() {
        setPlaying(false);
        resized.disconnect();
        document.removeEventListener('visibilitychange', onVisibility);
        document.removeEventListener('parkanleitung:language', render);
        document.removeEventListener('parkanleitung:kerb', render);
      },
    };
  }

  // The switch for the left-hand side of the road.
  document.addEventListener('DOMContentLoaded', () => {
    const toggle = document.getElementById('kerb-left');
    const caption = document.getElementById('kerb-left-label');
    if (!toggle) return;
    toggle.checked = kerb === 'left';
    toggle.addEventListener('change', () => {
      kerb = toggle.checked ? 'left' : 'right';
      try {
        localStorage.setItem(kerbKey, kerb);
      } catch {
        // Without storage the choice lasts as long as the page.
      }
      document.dispatchEvent(new CustomEvent('parkanleitung:kerb', { detail: { kerb } }));
    });
    const relabel = () => {
      if (caption) caption.textContent = words().kerb;
      if (dialog) {
        dialog.setAttribute('aria-label', words().enlarge);
        dialog.querySelector('.dialog-close').textContent = words().close;
        dialog.querySelector('.dialog-zoom').textContent = words().zoom;
      }
    };
    document.addEventListener('parkanleitung:language', relabel);
    relabel();
  });

  return { create, side };
})();
}
