// The screen stays on, and the page fills it, while the step mode is open: the Screen
// Wake Lock API where the browser offers it (taken again when the page shows again, as
// the browser lets it go when the page is hidden), the Fullscreen API where it lets the
// page fill the screen.
let wanted = false;
let lock = null;

async function acquire() {
  try {
    lock = await navigator.wakeLock.request('screen');
    return true;
  } catch {
    return false;
  }
}

document.addEventListener('visibilitychange', () => {
  if (wanted && document.visibilityState === 'visible' && (lock === null || lock.released)) acquire();
});

// Keeps the screen on and fills it with element (not a dialog element, which the
// Fullscreen API refuses); resolves whether the screen stays on. Called from a tap, as
// both APIs want one.
export function keepOn(element) {
  wanted = true;
  element.requestFullscreen?.({ navigationUI: 'hide' }).catch(() => {});
  return navigator.wakeLock ? acquire() : Promise.resolve(false);
}

// Lets the screen go off again, and leaves the full screen; resolves once it has.
export function letOff() {
  wanted = false;
  lock?.release().catch(() => {});
  lock = null;
  return document.fullscreenElement ? document.exitFullscreen().catch(() => {}) : Promise.resolve();
}
