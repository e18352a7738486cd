// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark's player on the page, in the benchmark's build of the module
// alone: its own timers, as the desktop benchmarks' player has them. A
// second after the first frame it asks the module to press "Start", then
// every 250 ms to click a piece that is out (the module chooses the piece,
// as the desktop player does, and clicks it through the page's own pointer
// listener); once the end has begun it looks for the end's dialogs every
// 20 ms and answers each through the page's own controls, the first 0.5 s
// and the others 0.3 s after it opens: the name typed, then OK, OK and いいえ.
// Moments the driver takes the renderer's CPU time at go to
// window.kelvoraBenchMark when the driver has put it there.
window.kelvoraBench = (() => {
  const kBeforeStartMs = 1000;
  const kClickEveryMs = 250;
  const kLookEveryMs = 20;
  const kHoldFirstMs = 500;
  const kHoldOthersMs = 300;
  const kName = 'ベンチ';
  const kPressStart = 2;
  const kClickAPiece = 3;

  const $ = (id) => document.getElementById(id);
  let clicker = 0;
  let looker = 0;
  let lastSerial = -1;

  const bench = {
    dialogs: [],  // each of the end's dialogs: kind, opened and answered (performance.now())
    marks: {},
    opened: [],  // each call that opened a dialog: when, and how long it took

    mark(what) {
      bench.marks[what] = performance.now();
      if (window.kelvoraBenchMark) {
        window.kelvoraBenchMark(what);
      }
    },
    clickBoard(x, y) {
      const canvas = $('board-canvas');
      const box = canvas.getBoundingClientRect();
      canvas.dispatchEvent(new PointerEvent('pointerdown', {
        bubbles: true, cancelable: true, isPrimary: true, pointerType: 'mouse', button: 0,
        buttons: 1, clientX: box.left + x, clientY: box.top + y,
      }));
    },
    endBegan() {
      clearInterval(clicker);
      if (!looker) {
        looker = setInterval(look, kLookEveryMs);
      }
    },
  };

  function look() {
    const top = Kelvora.dialogs.top();
    if (!top || top.answered || top.serial === lastSerial) {
      return;
    }
    lastSerial = top.serial;
    clearInterval(looker);
    looker = 0;
    const seen = {kind: ['message', 'yesno', 'name'][top.kind], opened: performance.now()};
    bench.dialogs.push(seen);
    setTimeout(() => answer(top, seen), bench.dialogs.length === 1 ? kHoldFirstMs : kHoldOthersMs);
  }

  function answer(shown, seen) {
    seen.answered = performance.now();
    if (shown.kind === 2) {
      const input = $('name-input');
      input.value = kName;
      input.dispatchEvent(new Event('input', {bubbles: true}));
      $('name-ok').click();
    } else if (shown.kind === 1) {
      $('dialog-no').click();
      return;  // the game's last dialog
    } else {
      $('dialog-ok').click();
    }
    looker = setInterval(look, kLookEveryMs);
  }

  // How long the page takes to open each dialog the game asks for.
  const openDialog = Kelvora.dialogs.open;
  Kelvora.dialogs.open = (...args) => {
    const from = performance.now();
    openDialog(...args);
    bench.opened.push({at: from, took: performance.now() - from});
  };

  Kelvora.board.ready.then(() => {
    setTimeout(() => {
      Kelvora.post({kind: 'Tool', value: kPressStart});
      clicker = setInterval(() => Kelvora.post({kind: 'Tool', value: kClickAPiece}),
                            kClickEveryMs);
    }, kBeforeStartMs);
  });
  return bench;
})();
