// The phone's sensors that count the car's turn, whichever the browser offers: the
// Generic Sensor API's Gyroscope with its GravitySensor (or its Accelerometer), else
// device orientation events, asking for permission where the browser wants that (as
// iOS Safari does). The readings go to the counter of turn_counter.js.

// How long the first reading may take before a sensor counts as missing.
const firstReadingMs = 1500;

const denied = (error) => error?.name === 'NotAllowedError' || error?.name === 'SecurityError';

// Resolves once each sensor has read once ("motion"), or to "noPermission" or
// "missing"; stop() ends them.
function motion(counter, stops) {
  const gyroscope = new Gyroscope({ frequency: 60 });
  const filtered = 'GravitySensor' in globalThis;
  const gravity = filtered ? new GravitySensor({ frequency: 60 }) : new Accelerometer({ frequency: 60 });
  gyroscope.addEventListener('reading', () => {
    counter.rotation(gyroscope.x, gyroscope.y, gyroscope.z, gyroscope.timestamp);
  });
  gravity.addEventListener('reading', () => {
    counter.gravity(gravity.x, gravity.y, gravity.z, gravity.timestamp, { filtered });
  });
  stops.push(() => {
    gyroscope.stop();
    gravity.stop();
  });
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve('missing'), firstReadingMs);
    const read = new Set();
    for (const sensor of [gyroscope, gravity]) {
      sensor.addEventListener('reading', () => {
        read.add(sensor);
        if (read.size === 2) resolve('motion');
      }, { once: true });
      sensor.addEventListener('error', (event) => {
        clearTimeout(timer);
        resolve(denied(event.error) ? 'noPermission' : 'missing');
      });
      sensor.start();
    }
  });
}

// Resolves to "orientation" at the first event with angles, or "missing" (an event
// without any says the device has no sensor).
function orientation(counter, stops) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve('missing'), firstReadingMs);
    const listen = (event) => {
      if (event.alpha === null) {
        resolve('missing');
        return;
      }
      counter.orientation(event.alpha, event.beta, event.gamma, event.timeStamp);
      clearTimeout(timer);
      resolve('orientation');
    };
    addEventListener('deviceorientation', listen);
    stops.push(() => removeEventListener('deviceorientation', listen));
  });
}

// Starts feeding counter; must be called from a tap, before any await, for the
// browsers that ask for permission. Returns { status, stop }: status resolves to
// "motion" or "orientation" (counting), "noSensor" or "noPermission" (taps alone).
export function startSensors(counter) {
  const stops = [];
  const stop = () => {
    for (const end of stops.splice(0)) end();
  };
  // Asked at once, within the tap, as iOS Safari wants; Chromium answers too.
  const asked = typeof globalThis.DeviceOrientationEvent?.requestPermission === 'function'
    ? DeviceOrientationEvent.requestPermission().catch(() => 'denied') : Promise.resolve('granted');
  const fromMotion = async () => {
    if (!('Gyroscope' in globalThis && ('GravitySensor' in globalThis || 'Accelerometer' in globalThis))) return 'missing';
    try {
      return await motion(counter, stops);
    } catch (error) {
      return denied(error) ? 'noPermission' : 'missing';
    }
  };
  const fromOrientation = async () => {
    if ((await asked) !== 'granted') return 'noPermission';
    if (!('DeviceOrientationEvent' in globalThis)) return 'noSensor';
    return (await orientation(counter, stops)) === 'orientation' ? 'orientation' : 'noSensor';
  };
  const status = (async () => {
    const found = await fromMotion();
    if (found !== 'missing') return found;
    stop();
    return fromOrientation();
  })();
  return { status: status.then((found) => {
    if (found === 'noSensor' || found === 'noPermission') stop();
    return found;
  }), stop };
}
