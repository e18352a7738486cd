// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' view of the page, in the tests' build of the module alone:
// the clock they move, the board's labels where the page shows them, and
// the dialog on top. The module fills it in each time it goes to sleep.
window.kelvoraTest = (() => {
  const hook = {
    ready: Kelvora.board.ready,
    virtualNow: 0,
    shown: [],
    pending: [],
    waiting: [],
    // Virtual time goes on `ms` milliseconds, every tick due running in
    // turn (also behind a dialog); resolves once it has and the board is
    // painted. advance(0) resolves once everything queued before it is done.
    advance(ms) {
      return new Promise((resolve) => {
        hook.waiting.push(resolve);
        Kelvora.post({kind: 'Tool', value: 1, x: ms});
      });
    },
    now() {
      return hook.virtualNow;
    },
    // The visible labels: name, index, caption, box in CSS pixels of the viewport.
    labels() {
      const box = document.getElementById('board-canvas').getBoundingClientRect();
      return hook.shown.map((label) => Object.assign({}, label, {
        left: label.left + box.left,
        top: label.top + box.top,
      }));
    },
    dialog() {
      const top = Kelvora.dialogs.top();
      if (!top) {
        return null;
      }
      const {Message, Question, NamePrompt} = Kelvora.Dialog;
      const kind = {[Message]: 'message', [Question]: 'yesno', [NamePrompt]: 'name'}[top.kind];
      return {kind, title: top.title, text: top.text};
    },

    // Called by the module.
    begin(now) {
      hook.virtualNow = now;
      hook.pending = [];
    },
    label(name, index, caption, left, top, width, height) {
      hook.pending.push({name, index, caption, left, top, width, height});
    },
    end(reached) {
      hook.shown = hook.pending;
      if (reached) {
        const waiting = hook.waiting;
        hook.waiting = [];
        waiting.forEach((resolve) => resolve());
      }
    },
  };
  return hook;
})();
