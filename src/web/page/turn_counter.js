// The car's turn as a phone lying still in it counts it, from its sensors' readings
// alone (no DOM, no browser): the rotation about the world's vertical, so that a phone
// flat on a seat and one upright in a tilted holder count alike. From a gyroscope, its
// angular velocity projected on the vertical that gravity gives (a gravity sensor's,
// or an accelerometer's after a low pass), integrated with each reading held until the
// next; from device orientation events, the heading of a device axis that lies
// roughly level. The drift is measured while the car stands before the count starts
// and taken off; a reading no car could give, or a phone tilted in a hand, makes the
// count unreliable for good rather than a guess. Times are in ms (a DOMHighResTimeStamp),
// angles in degrees, counterclockwise seen from above positive.

// The thresholds, each with why.
const limits = {
  restMs: 3000,          // the still moment before the count that measures the drift, at most
  shortestRestMs: 1000,  // and at least, or the drift stays unknown
  largestDrift: 2,       // °/s: a phone's gyroscope drifts less; more means the car moved
  restWobble: 2,         // °/s: a reading this far from the drift means the car or the phone moved
  rateMs: 250,           // over which the rate of the turn is taken, for the lead
  wrongWay: 1,           // °: turned against the phase's direction, the car no longer jitters
  turnBack: 3,           // °: counter-steering, turned on past the lowest count (the wheel takes a moment)
  straight: 0.5,         // °: within this of the start, the car is straight again
  fastestTurn: 60,       // °/s about the vertical: no car parks so fast, a hand does
  fastestTilt: 30,       // °/s about a level axis: a car rocks slower on its springs
  largestTilt: 20,       // °: the vertical moved this far in the phone: taken from its place
  largestStep: 10,       // °: between two orientation events, a jump
  gravityMs: 2000,       // time constant of the accelerometer's low pass, far longer than a brake's jolt
};

const degreesPerRadian = 180 / Math.PI;
const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
const norm = (a) => Math.hypot(a[0], a[1], a[2]);
const angleBetween = (a, b) => Math.acos(Math.min(1, Math.max(-1, dot(a, b)))) * degreesPerRadian;
// An angle's change within (-180, 180].
const wrapped = (degrees) => degrees - 360 * Math.ceil((degrees - 180) / 360);

// The device's axes in the world (east, north, up) for a device orientation event's
// angles, rotation about z, then x', then y'': R[row][column], column k device axis k.
function rotationOf(alpha, beta, gamma) {
  const [a, b, g] = [alpha, beta, gamma].map((angle) => angle / degreesPerRadian);
  const [ca, sa, cb, sb, cg, sg] = [Math.cos(a), Math.sin(a), Math.cos(b), Math.sin(b), Math.cos(g), Math.sin(g)];
  return [
    [ca * cg - sa * sb * sg, -sa * cb, ca * sg + sa * sb * cg],
    [sa * cg + ca * sb * sg, ca * cb, sa * sg - ca * sb * cg],
    [-cb * sg, sb, cb * cg],
  ];
}

// A count of the turn for a kerb's side: sign +1 where turning at full lock turns the
// car counterclockwise (reversing into a space on the right), -1 for the left; target
// the exact angle to counter-steer at, lead the seconds of reaction time to say it
// early by (0: at the angle itself).
//
// Feed it gravity(), rotation() or orientation() as readings come, start() at the
// driver's tap, and ask tick(t) on every frame for what happened by t: events
// { kind, turned } of kind "wrongWay" (with phase "fullLock" or "counterSteer"),
// "rightWay", "counterSteer" (the target reached: counter-steer now), "straight",
// "unreliable" (with reason "moved" or "interrupted"). turnedAt(t) is the count, or
// null before the start or once unreliable.
export function turnCounter({ sign, target, lead = 0 }) {
  let points = [];         // { t, yaw, rate, seen }: the yaw at t, held at rate °/s until the next; seen the rate read
  let vertical = null;     // up in the device's frame, a unit vector
  let omega = null;        // the gyroscope's last reading, °/s about the device's axes
  let smoothed = null;     // the accelerometer's low pass, with the time of its last reading
  let axis = null;         // the device axis whose heading the orientation events give
  let heading = null;      // its heading at the last event
  let phase = 'resting';   // then "turning", "counterSteering", "done"
  let start = null;        // { t, yaw, vertical, drift }
  let unreliable = null;   // the reason, once the count is lost
  let wrongWay = false;    // said, until the car turns the right way again
  let lowest = Infinity;   // the lowest count while counter-steering
  let leadSeconds = lead;
  const pending = [];      // events found while feeding, for the next tick

  const last = () => points.at(-1);
  function yawAt(t) {
    let i = points.length - 1;
    while (i > 0 && points[i].t > t) i -= 1;
    const p = points[i];
    return p ? p.yaw + (p.rate * Math.max(0, t - p.t)) / 1000 : 0;
  }
  const counting = () => phase !== 'resting' && unreliable === null;
  const lose = (reason) => {
    if (!counting()) return;
    unreliable = reason;
    pending.push({ kind: 'unreliable', reason });
  };
  // A reading at t, or at the one before when it came out of order.
  function record(t, yawOf, rate, seen) {
    const at = Math.max(t, last()?.t ?? t);
    points.push({ t: at, yaw: yawOf(at), rate, seen });
    // What the drift and the rate still need.
    const keepFrom = at - limits.restMs - limits.rateMs;
    while (points.length > 2 && points[1].t <= keepFrom) points.shift();
  }
  function tilted() {
    if (counting() && start.vertical && angleBetween(vertical, start.vertical) > limits.largestTilt) lose('moved');
  }

  const turnedAt = (t) => {
    if (!counting()) return null;
    return sign * (yawAt(t) - start.yaw - (start.drift * (t - start.t)) / 1000);
  };
  const turningRate = (t) => (turnedAt(t) - turnedAt(t - limits.rateMs)) / (limits.rateMs / 1000);

  return {
    // A gravity sensor's reading (filtered true) or an accelerometer's, m/s² in the
    // device's frame, pointing up.
    gravity(x, y, z, t, { filtered = true } = {}) {
      let g = [x, y, z];
      if (!filtered && smoothed) {
        const share = 1 - Math.exp(-Math.max(0, t - smoothed.t) / limits.gravityMs);
        g = smoothed.g.map((value, i) => value + share * (g[i] - value));
      }
      if (!filtered) smoothed = { g, t };
      const length = norm(g);
      if (length < 1) return;  // falling, or no reading yet
      vertical = g.map((value) => value / length);
      // The rotation read last is held, about the new vertical.
      if (omega) record(t, yawAt, dot(omega, vertical), dot(omega, vertical));
      tilted();
    },

    // A gyroscope's reading, rad/s about the device's axes.
    rotation(x, y, z, t) {
      omega = [x, y, z].map((value) => value * degreesPerRadian);
      if (!vertical) return;
      const rate = dot(omega, vertical);
      const level = norm(omega.map((value, i) => value - rate * vertical[i]));
      record(t, yawAt, rate, rate);
      if (Math.abs(rate) > limits.fastestTurn || level > limits.fastestTilt) lose('moved');
    },

    // A device orientation event's angles, degrees; alpha null when the device has none.
    orientation(alpha, beta, gamma, t) {
      if (alpha === null || alpha === undefined) return;
      const r = rotationOf(alpha, beta, gamma);
      vertical = r[2];
      if (axis === null) {
        const level = [0, 1, 2].map((k) => Math.hypot(r[0][k], r[1][k]));
        axis = level.indexOf(Math.max(...level));
      }
      const now = Math.atan2(r[1][axis], r[0][axis]) * degreesPerRadian;
      const step = heading === null ? 0 : wrapped(now - heading);
      heading = now;
      const before = last();
      const elapsed = before ? t - before.t : 0;
      const seen = elapsed >= 10 ? (step * 1000) / elapsed : 0;
      record(t, () => (before?.yaw ?? 0) + step, 0, seen);
      if (Math.abs(step) > limits.largestStep || Math.abs(seen) > limits.fastestTurn) lose('moved');
      tilted();
    },

    // The driver's tap at full lock: counting starts at t, less the drift measured
    // over the still moment before it. Returns { calibrated, drift }: whether the drift
    // could be measured, and the drift taken off (°/s, 0 when it could not).
    start(t) {
      const first = points[0]?.t ?? t;
      const rest = Math.min(limits.restMs, t - first);
      let drift = 0;
      let calibrated = false;
      if (rest >= limits.shortestRestMs) {
        const measured = ((yawAt(t) - yawAt(t - rest)) * 1000) / rest;
        const wobble = Math.max(0, ...points.filter((p) => p.t >= t - rest && p.t < t)
          .map((p) => Math.abs(p.seen - measured)));
        calibrated = Math.abs(measured) <= limits.largestDrift && wobble <= limits.restWobble;
        if (calibrated) drift = measured;
      }
      phase = 'turning';
      unreliable = null;
      wrongWay = false;
      start = { t, yaw: yawAt(t), vertical, drift };
      return { calibrated, drift };
    },

    // Counter-steering begun by the driver before the count said so.
    counterSteer(t) {
      if (phase !== 'turning') return;
      phase = 'counterSteering';
      lowest = turnedAt(t) ?? Infinity;
      wrongWay = false;
    },

    // The readings stopped (the page was hidden): what the car did meanwhile is unknown,
    // and a still moment before the count starts afresh.
    interrupt() {
      if (counting()) {
        lose('interrupted');
        return;
      }
      points = [];
      heading = null;
    },

    // Back to before the start, the readings kept for the next still moment.
    reset() {
      phase = 'resting';
      unreliable = null;
      start = null;
      pending.length = 0;
    },

    setLead(seconds) { leadSeconds = seconds; },

    turnedAt,

    // What happened by t, in order.
    tick(t) {
      const events = pending.splice(0);
      const turned = turnedAt(t);
      if (turned === null || phase === 'done') return events;
      const say = (kind, more = {}) => events.push({ kind, turned, ...more });
      if (phase === 'turning') {
        if (!wrongWay && turned < -limits.wrongWay) {
          wrongWay = true;
          say('wrongWay', { phase: 'fullLock' });
        } else if (wrongWay && turned >= 0) {
          wrongWay = false;
          say('rightWay');
        }
        if (turned + leadSeconds * Math.max(0, turningRate(t)) >= target) {
          phase = 'counterSteering';
          lowest = turned;
          wrongWay = false;
          say('counterSteer');
        }
        return events;
      }
      lowest = Math.min(lowest, turned);
      if (!wrongWay && turned > lowest + limits.turnBack) {
        wrongWay = true;
        say('wrongWay', { phase: 'counterSteer' });
      } else if (wrongWay && turned < lowest + limits.wrongWay) {
        wrongWay = false;
        say('rightWay');
      }
      if (turned <= limits.straight) {
        phase = 'done';
        say('straight');
      }
      return events;
    },
  };
}
