// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of the page's events and the game loop's wait on it: the page
// queues what the player does, and the loop, when it has nothing to do
// before its next tick, waits here until an event comes or the tick's time
// has come.
'use strict';

KelvoraPage.wait = (() => {
  const {Kind} = KelvoraPage;
  // A wait for a tick sleeps on setTimeout until shortly before the tick's
  // time and passes the rest in message turns: setTimeout alone wakes late,
  // by a varying fraction of a millisecond, and takes whole milliseconds.
  // The timer is asked for as much early as it has been learnt to come late,
  // plus this margin, to the nearest millisecond, so that the turns, which
  // keep the page busy, are few; a tick the rounding puts after its time
  // comes at most a quarter of a millisecond late, plus the timer's jitter.
  const kTimerMarginMs = 0.25;
  // The most the timer is asked for early, however late it came.
  const kMaxTimerLeadMs = 2;

  const inbox = [];
  const turns = new MessageChannel();
  let release = null;
  let deadline = -1;
  let sleeper = 0;
  let turnQueued = false;
  let timerAskedAt = -1;  // when the sleeping timer should go off
  let timerLateMs = 0;    // how late it goes off, smoothed

  function wakeLoop() {
    if (release) {
      const resume = release;
      release = null;
      deadline = -1;
      clearTimeout(sleeper);
      resume();
    }
  }
  // The loop's wait for its deadline: asleep on setTimeout while the time
  // is far, then one message turn after another, never more than one
  // queued, so that a turn left over from an earlier wait neither spins
  // through a long one nor adds a second chain of turns.
  function turn() {
    if (release && deadline >= 0 && performance.now() >= deadline) {
      wakeLoop();
    } else if (release && deadline >= 0) {
      sleepOrTurn();
    }
  }
  function sleepOrTurn() {
    const now = performance.now();
    const lead = Math.min(kMaxTimerLeadMs, timerLateMs + kTimerMarginMs);
    const sleep = Math.round(deadline - now - lead);
    if (sleep >= 1) {
      clearTimeout(sleeper);
      timerAskedAt = now + sleep;
      sleeper = setTimeout(timerWoke, sleep);
    } else {
      queueTurn();
    }
  }
  // The timer's lateness moves the learnt one up quickly and down slowly.
  // The timer only queues a turn: a wait's timer set from inside a timer's
  // callback would count as nested, which browsers hold to 4 ms or more.
  function timerWoke() {
    const late = Math.min(kMaxTimerLeadMs, Math.max(0, performance.now() - timerAskedAt));
    timerLateMs += (late - timerLateMs) / (late > timerLateMs ? 4 : 16);
    queueTurn();
  }
  function queueTurn() {
    if (!turnQueued) {
      turnQueued = true;
      turns.port2.postMessage(0);
    }
  }
  turns.port1.onmessage = () => {
    turnQueued = false;
    turn();
  };

  function post(event) {
    inbox.push(event);
    wakeLoop();
  }

  return {
    post,
    // The oldest event queued, its kind numbered as the module numbers it.
    takeEvent() {
      const event = inbox.length ? inbox.shift() : null;
      return event && Object.assign({}, event, {kind: Kind[event.kind]});
    },
    wait(until) {
      if (inbox.length) {
        return Promise.resolve();
      }
      return new Promise((resolve) => {
        release = resolve;
        deadline = until;
        if (until >= 0) {
          sleepOrTurn();  // the browser has a turn first, even when the time has come
        }
      });
    },
  };
})();
