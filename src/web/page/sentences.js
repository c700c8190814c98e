// Every sentence the page shows about the manoeuvre comes from the core: the guide's
// lines, the phases' captions, the fit line, a failure in plain words and the hints,
// in the page's language for its side of the road. A switch of either asks the core
// again; nothing here rewrites a text.
import * as kerb from './kerb.js';
import * as language from './language.js';

// The sentences of one click, as the core's sentences() gives them: {lines, phases,
// field, marked, failure, fit, hints, warnings}. click is { core, texts, separator, circle,
// gapText }: the five texts read with the separator, the fourth a turning circle when
// circle is true, and the gap's text ('' for none).
export function about({ core, texts, separator, circle, gapText }) {
  return core.sentences(...texts, separator, circle, gapText, language.current(), kerb.side());
}

// The one way the page shows a typed text or a core's message that may quote one:
// control characters, bidirectional controls and malformed bytes escaped as
// parkcalc's terminal shows them, so that what was typed cannot reorder or hide the
// words around it.
export const shown = (core, text) => core.escapedForDisplay(text);
