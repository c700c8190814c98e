// The phone's count of the car's turn, fed readings as a phone in a car would give
// them, 60 a second: the car's true turn beside what the count said, and when.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { turnCounter } from '../../src/web/page/turn_counter.js';

// The typical car's exact angle, the core's alphaDegrees.
const kTarget = Number('45.2111397789680539289');
const kStep = 1000 / 60;
const kRest = 2000;  // ms the car stands before the driver taps "Jetzt einschlagen"
const kG = 9.81;
// What the driver is promised: straight within 0.5°; the wrong way said at 1° (3° past
// the lowest count while counter-steering, when the wheel takes a moment to turn).
const kStraight = 0.5;
const kWrongWay = 1;
const kTurnBack = 3;
const radians = (degrees) => degrees / (180 / Math.PI);
const flat = [0, 0, 1];
// Upright in a holder tilted back by 20°, a little turned on its side.
const holder = (() => {
  const v = [Math.sin(radians(8)), Math.cos(radians(20)), Math.sin(radians(20))];
  const length = Math.hypot(...v);
  return v.map((value) => value / length);
})();

// Drives the car for until ms: trueRate(t) its turn about the vertical in °/s from t to
// the next reading, the phone's up being vertical in its own frame, its gyroscope off
// by bias °/s about that vertical; the driver taps at startAt. A gyroscope reading and
// a gravity reading (a gravity sensor's, or with filtered false an accelerometer's,
// shaken by jolt(t) m/s²) every kStep; change(t) may add to both. Returns the events
// with the time, the true turn then (signed as the count signs it) and the count, the
// result of start() and the counter.
function drive({ sign = 1, lead = 0, vertical = flat, bias = 0, startAt = kRest, until, trueRate,
  filtered = true, jolt = () => [0, 0, 0], change = () => ({}) }) {
  const counter = turnCounter({ sign, target: kTarget, lead });
  const events = [];
  let trueYaw = 0;
  let started = null;
  for (let i = 0, t = 0; t <= until; i += 1, t = i * kStep) {
    const { level = [0, 0, 0], up = vertical } = change(t);
    const shaken = jolt(t);
    counter.gravity(...up.map((value, k) => kG * value + shaken[k]), t, { filtered });
    const rate = trueRate(t);
    counter.rotation(...up.map((value, k) => radians((rate + bias) * value + level[k])), t);
    if (started === null && t >= startAt) started = counter.start(t);
    for (const event of counter.tick(t)) events.push({ ...event, t, trueTurn: sign * trueYaw });
    trueYaw += (rate * kStep) / 1000;
  }
  return { events, started, counter };
}

// One kind of event, the only one of its kind.
function only(events, kind) {
  const found = events.filter((event) => event.kind === kind);
  assert.equal(found.length, 1, `${kind} once in ${JSON.stringify(events)}`);
  return found[0];
}

// 45.2° in 4 s, after the rest, then holding still.
const kRate = 45.2 / 4;
const turning = (rate = kRate) => (t) => (t >= kRest && t < kRest + 4200 ? rate : 0);
// The turn of one reading at the rate.
const oneReading = (rate = kRate) => Math.abs(rate) * (kStep / 1000);

describe('the count of the turn', () => {
  for (const [name, vertical, filtered, jolt] of [
    ['flat on a seat, gravity sensor', flat, true, undefined],
    ['upright in a tilted holder, gravity sensor', holder, true, undefined],
    // Braking to a stop before the tap jolts the accelerometer by 1.5 m/s² forwards.
    ['upright in a tilted holder, accelerometer with a jolt', holder, false,
      (t) => (t > 1400 && t < 1800 ? [0, 0, -1.5] : [0, 0, 0])],
  ]) {
    it(`${name}: "counter-steer" at the first reading past the exact angle, after 4 s`, () => {
      const { events, started } = drive({ vertical, filtered, jolt, until: 7000, trueRate: turning() });
      assert.equal(started.calibrated, true);
      const event = only(events, 'counterSteer');
      assert.ok(event.trueTurn >= kTarget - 1e-9 && event.trueTurn < kTarget + oneReading(), `turned ${event.trueTurn}`);
      const after = event.t - kRest - (kTarget / kRate) * 1000;
      assert.ok(after >= 0 && after < kStep, `${after} ms after the angle`);
      assert.deepEqual(events.map((e) => e.kind), ['counterSteer']);
    });
  }

  it('the kerb on the left: the car turns clockwise, and counterclockwise is the wrong way', () => {
    const { events } = drive({ sign: -1, until: 7000, trueRate: turning(-kRate) });
    const { trueTurn } = only(events, 'counterSteer');
    assert.ok(trueTurn >= kTarget && trueTurn < kTarget + oneReading(), `turned ${trueTurn}`);
    const wrong = drive({ sign: -1, until: 3000, trueRate: turning() });
    assert.deepEqual(wrong.events.map((e) => [e.kind, e.phase]), [['wrongWay', 'fullLock']]);
  });

  it('the wrong way is said at once, the right way again once back, then counter-steer', () => {
    const rate = kRate;
    const { events } = drive({ until: 9000,
      trueRate: (t) => (t < kRest ? 0 : t < kRest + 300 ? -rate : t < kRest + 4800 ? rate : 0) });
    assert.deepEqual(events.map((e) => e.kind), ['wrongWay', 'rightWay', 'counterSteer']);
    const [wrong, right] = events;
    assert.ok(wrong.t - kRest <= (kWrongWay / rate) * 1000 + kStep, `wrong way after ${wrong.t - kRest} ms`);
    assert.ok(wrong.trueTurn < -kWrongWay && wrong.trueTurn > -kWrongWay - oneReading());
    assert.ok(right.trueTurn > -1e-9 && right.trueTurn < oneReading(), `right way at ${right.trueTurn}`);
  });

  it('counts on while counter-steering: "straight" within 0.5°, and turning on past the count is the wrong way', () => {
    const rate = kRate;
    const back = drive({ until: 12000,
      trueRate: (t) => (t < kRest ? 0 : t < kRest + 4000 + kStep ? rate : t < kRest + 8500 ? -rate : 0) });
    assert.deepEqual(back.events.map((e) => e.kind), ['counterSteer', 'straight']);
    const straight = back.events[1];
    assert.ok(straight.trueTurn <= kStraight && straight.trueTurn > kStraight - oneReading(),
      `straight at ${straight.trueTurn}`);
    assert.equal(straight.turned, back.counter.turnedAt(straight.t));
    const onward = drive({ until: 8000, trueRate: (t) => (t >= kRest && t < kRest + 5000 ? rate : 0) });
    assert.deepEqual(onward.events.map((e) => [e.kind, e.phase]), [['counterSteer', undefined], ['wrongWay', 'counterSteer']]);
    const [reached, turnedOn] = onward.events;
    assert.ok(Math.abs(turnedOn.trueTurn - reached.trueTurn - kTurnBack) <= oneReading());
  });

  it('a lead of 1 s says "counter-steer" a second early at the rate turned', () => {
    const { events } = drive({ lead: 1, until: 7000, trueRate: turning() });
    const event = only(events, 'counterSteer');
    assert.ok(Math.abs(event.trueTurn - (kTarget - kRate)) <= oneReading(), `turned ${event.trueTurn}`);
  });

  // Each breaks the count at 3 s, in the middle of the turn, for 100 ms.
  const during = (from, what) => (t) => (t >= from && t < from + 100 ? what : {});
  for (const [name, change, reliable] of [
    ['the phone lifted: the vertical 30° off', during(3000, { up: [0, Math.sin(radians(30)), Math.cos(radians(30))] }), false],
    ['the phone turned in a hand: 90°/s about a level axis', during(3000, { level: [90, 0, 0] }), false],
    ['the phone spun on the seat: 120°/s about the vertical', during(3000, { level: [0, 0, 120 - kRate] }), false],
    ['the car rocking on its springs: 10°/s about a level axis', during(3000, { level: [10, 0, 0] }), true],
  ]) {
    it(`${name}: ${reliable ? 'the count goes on' : 'unreliable for good, and nothing more is said'}`, () => {
      const { events, counter } = drive({ until: 7000, trueRate: turning(), change });
      if (reliable) {
        assert.deepEqual(events.map((e) => e.kind), ['counterSteer']);
        return;
      }
      assert.deepEqual(events.map((e) => [e.kind, e.reason]), [['unreliable', 'moved']]);
      assert.ok(Math.abs(events[0].t - 3000) <= kStep);
      assert.equal(counter.turnedAt(7000), null);
    });
  }

  // As a browser may report a still phone: a reading only when it changes.
  it('readings only on change, the rotation before the first gravity: the rest measured, the turn held between', () => {
    const counter = turnCounter({ sign: 1, target: kTarget });
    counter.rotation(0, 0, radians(0.5), 100);
    counter.gravity(0, 0, kG, 130);
    assert.deepEqual(counter.start(2130), { calibrated: true, drift: 0.5 });
    counter.rotation(0, 0, radians(kRate + 0.5), 2130);
    const reached = 2130 + (kTarget / kRate) * 1000;
    assert.deepEqual(counter.tick(reached - 1), []);
    assert.deepEqual(counter.tick(reached + 1).map((e) => e.kind), ['counterSteer']);
  });

  it('readings that stopped while the page was hidden: unreliable', () => {
    const { counter } = drive({ until: 2500, trueRate: turning() });
    counter.interrupt();
    assert.deepEqual(counter.tick(2600).map((e) => [e.kind, e.reason]), [['unreliable', 'interrupted']]);
    assert.equal(counter.turnedAt(2600), null);
  });
});

// A gyroscope that drifts by 0.5°/s about the vertical, over a 10 s manoeuvre: 45.2° in
// 5 s at full lock, back to straight in 5 s.
describe('a gyroscope drifting by 0.5°/s over a 10 s manoeuvre', () => {
  const rate = kTarget / 5;
  const manoeuvre = (from) => (t) => (t < from ? 0 : t < from + 5000 ? rate : t < from + 10000 ? -rate : 0);

  it('measured while the car stood and taken off: both prompts at the true angles', () => {
    const { events, started } = drive({ bias: 0.5, until: 13000, trueRate: manoeuvre(kRest) });
    assert.equal(started.calibrated, true);
    assert.ok(Math.abs(started.drift - 0.5) < 1e-9, `drift ${started.drift}`);
    assert.deepEqual(events.map((e) => e.kind), ['counterSteer', 'straight']);
    const [counterSteer, straight] = events;
    assert.ok(Math.abs(counterSteer.trueTurn - kTarget) <= oneReading(rate), `counter-steer at ${counterSteer.trueTurn}`);
    assert.ok(straight.trueTurn <= kStraight && straight.trueTurn >= 0, `straight at ${straight.trueTurn}`);
  });

  it('tapped at once, with no still moment: not balanced, the prompt 2.4° early, and no "straight" when the car is', () => {
    const { events, started, counter } = drive({ bias: 0.5, startAt: 0, until: 10000, trueRate: manoeuvre(0) });
    assert.deepEqual(started, { calibrated: false, drift: 0 });
    const counterSteer = only(events, 'counterSteer');
    // The count runs ahead by 0.5°/s: it reaches the angle when the car has turned 42.8°.
    assert.ok(Math.abs(counterSteer.trueTurn - kTarget * (rate / (rate + 0.5))) <= oneReading(rate),
      `counter-steer at ${counterSteer.trueTurn}`);
    assert.deepEqual(events.map((e) => e.kind), ['counterSteer']);
    // Straight again after 10 s, while the count still says 5°.
    assert.ok(Math.abs(counter.turnedAt(10000) - 5) < 0.1, `the count ${counter.turnedAt(10000)}`);
  });

  it('a car that moved before the tap: not balanced, nothing taken off', () => {
    const { started } = drive({ bias: 0.5, until: 2500, trueRate: (t) => (t < kRest ? 5 : 0) });
    assert.deepEqual(started, { calibrated: false, drift: 0 });
  });
});

// Device orientation events as the browser gives them: Z-X'-Y'' angles in degrees.
describe('the count from device orientation events', () => {
  // Feeds the events of the phone turned by the car's turn(t), as angles(turned); taps at kRest.
  function orient({ until, turn, angles, sign = 1 }) {
    const counter = turnCounter({ sign, target: kTarget });
    const events = [];
    for (let i = 0, t = 0; t <= until; i += 1, t = i * kStep) {
      counter.orientation(...angles(turn(t)), t);
      if (i === Math.round(kRest / kStep)) counter.start(t);
      for (const event of counter.tick(t)) events.push({ ...event, t, trueTurn: sign * turn(t) });
    }
    return events;
  }
  const turn = (t) => (t < kRest ? 0 : (Math.min(t - kRest, 4100) / 4000) * 45.2);

  for (const [name, angles] of [
    ['flat, through north (alpha 350° to 35°)', (turned) => [(350 + turned) % 360, 0, 0]],
    ['upright in a tilted holder', (turned) => [20 + turned, 70, 10]],
    // At beta 90 alpha and gamma turn about the same axis: the browser may give either.
    ['upright at beta 90, the turn in gamma', (turned) => [30, 90, turned - 40]],
  ]) {
    it(`${name}: "counter-steer" at the event past the exact angle`, () => {
      const events = orient({ until: 7000, turn, angles });
      const event = only(events, 'counterSteer');
      assert.ok(event.trueTurn >= kTarget - 1e-9 && event.trueTurn < kTarget + oneReading(), `turned ${event.trueTurn}`);
      assert.deepEqual(events.map((e) => e.kind), ['counterSteer']);
    });
  }

  it('a jump of 40° between two events: unreliable', () => {
    const events = orient({ until: 5000, turn: (t) => turn(t) + (t >= 3000 ? 40 : 0), angles: (turned) => [turned, 10, 5] });
    assert.deepEqual(events.map((e) => [e.kind, e.reason]), [['unreliable', 'moved']]);
  });

  it('events without angles (no sensor) leave the count at nothing', () => {
    const counter = turnCounter({ sign: 1, target: kTarget });
    counter.orientation(null, null, null, 0);
    assert.deepEqual(counter.start(1500), { calibrated: false, drift: 0 });
    assert.equal(counter.turnedAt(3000), 0);
    assert.deepEqual(counter.tick(3000), []);
  });
});
