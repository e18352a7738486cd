// SPDX-License-Identifier: GPL-3.0-or-later
// The page's wait for the game loop's next tick (Kelvora.wait, of src/web/page/wait.js),
// on a browser of its own in virtual time: a clock, timers that take whole
// milliseconds and go off late by a chosen amount, and message turns that
// each take a few microseconds. The wait must never end before its deadline
// nor much after it, and must pass little of it in turns, which keep the
// page busy; a timer must never be set from inside a timer's callback,
// which browsers would hold to 4 ms.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import vm from 'node:vm';
import { kRepo } from './harness.mjs';

// The page's shared part and its wait, as index.html loads them.
const kPageScripts = ['shared.js', 'wait.js'].map((file) => readFileSync(path.join(kRepo, 'src/web/page', file), 'utf8'));
const kTurnMs = 0.005;  // one message turn
const kTickMs = 0.1;    // the clock's resolution, as Chromium's

// The wait with a browser whose only time is `clock.now`.
function fakeBrowser(timerLate) {
  const clock = { now: 0, tasks: [], inTimer: false, nestedTimers: 0, turns: 0 };
  let serial = 0;
  const queue = (at, run, kind) => {
    const task = { at, run, kind, serial: ++serial };
    clock.tasks.push(task);
    return task;
  };
  class MessageChannel {
    constructor() {
      this.port1 = { onmessage: null };
      this.port2 = { postMessage: () => queue(clock.now + kTurnMs, () => this.port1.onmessage({}), 'turn') };
    }
  }
  const context = {
    performance: { now: () => Math.floor(clock.now / kTickMs) * kTickMs },
    setTimeout: (run, ms) => {
      if (clock.inTimer) {
        clock.nestedTimers += 1;
      }
      return queue(clock.now + Math.max(0, Math.trunc(ms)) + timerLate(), run, 'timer').serial;
    },
    clearTimeout: (id) => {
      clock.tasks = clock.tasks.filter((task) => task.serial !== id);
    },
    MessageChannel,
    TextDecoder,
    document: { addEventListener: () => {}, getElementById: () => null },
    window: {},
    navigator: {},
  };
  vm.createContext(context);
  kPageScripts.forEach((script) => vm.runInContext(script, context));
  const Kelvora = vm.runInContext('KelvoraPage.wait', context);

  // Runs the browser's tasks in time order until `promise` has settled.
  async function runUntil(promise) {
    let settled = false;
    promise.then(() => {
      settled = true;
    });
    await null;
    while (!settled) {
      clock.tasks.sort((a, b) => a.at - b.at || a.serial - b.serial);
      const task = clock.tasks.shift();
      assert.ok(task, 'the wait has nothing left to wake it');
      clock.now = Math.max(clock.now, task.at);
      clock.inTimer = task.kind === 'timer';
      if (task.kind === 'turn') {
        clock.turns += 1;
      }
      task.run();
      clock.inTimer = false;
      await null;  // the promise's reactions, as the browser runs them after the task
    }
  }
  return { clock, Kelvora, runUntil };
}

// A pseudo-random lateness between `least` and `most` milliseconds.
function lateBetween(least, most) {
  let seed = 7;
  return () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return least + ((most - least) * seed) / 2147483648;
  };
}

describe('the page\'s wait for a tick', () => {
  const cases = [
    { name: 'a punctual timer', late: () => 0 },
    { name: 'a timer 0.4 ms late', late: () => 0.4 },
    { name: 'a timer 0.1 to 0.7 ms late', late: lateBetween(0.1, 0.7) },
    { name: 'a timer 1.5 ms late', late: () => 1.5 },
  ];
  for (const { name, late } of cases) {
    it(`ends at its deadline and turns little, with ${name}`, async (t) => {
      const { clock, Kelvora, runUntil } = fakeBrowser(late);
      const gaps = lateBetween(2, 33);
      let spun = 0;
      let worst = 0;
      const kWaits = 400;
      for (let i = 0; i < kWaits; ++i) {
        const deadline = clock.now + gaps();
        const turnsBefore = clock.turns;
        await runUntil(Kelvora.wait(deadline));
        assert.ok(clock.now >= deadline - kTickMs, `wait ${i} ended ${deadline - clock.now} ms early`);
        worst = Math.max(worst, clock.now - deadline);
        spun += (clock.turns - turnsBefore) * kTurnMs;
      }
      t.diagnostic(`turns ${(spun / kWaits).toFixed(3)} ms a wait, the latest end ${worst.toFixed(2)} ms`);
      assert.ok(worst <= 1.5, `a wait ended ${worst.toFixed(2)} ms after its deadline`);
      // The timer's lateness learnt, the turns take about a third of a
      // millisecond a wait, the timer's rounding to the nearest millisecond.
      assert.ok(spun / kWaits < 0.5, `${(spun / kWaits).toFixed(3)} ms of turns a wait`);
      assert.equal(clock.nestedTimers, 0, 'a timer set from inside a timer\'s callback');
    });
  }

  it('ends at once for an event, and a wait with no deadline sets no timer', async () => {
    const { clock, Kelvora, runUntil } = fakeBrowser(() => 0.4);
    const waiting = Kelvora.wait(-1);
    assert.equal(clock.tasks.length, 0);
    Kelvora.post({ kind: 'Tool' });
    await runUntil(waiting);
    assert.equal(clock.now, 0);
    // An event already queued: the wait ends without the browser's turn.
    await runUntil(Kelvora.wait(clock.now + 10));
    assert.equal(clock.now, 0);
  });
});
