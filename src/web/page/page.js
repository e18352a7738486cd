// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the game. The game itself runs in the module as one
// loop; this code never calls into it. It queues what the player does for
// the loop to take, wakes the loop when it waits, and does what the loop
// asks of the page: draw on the board's canvas, measure text, style the
// buttons and the time box, open and close dialogs, keep the ranking's
// bytes, open a tab. Each of those is a script of its own (index.html
// loads them in turn, this one last); here the page starts, listens to the
// player and gives the module the one object its calls go to, Kelvora.
'use strict';

const Kelvora = (() => {
  const {Dialog, Answer, Storage, define, $} = KelvoraPage;
  const {post} = KelvoraPage.wait;
  const {canvas, board} = KelvoraPage.canvas;
  const controls = KelvoraPage.controls;
  const dialogs = KelvoraPage.dialogs;
  const {storage, ranking} = KelvoraPage.ranking;
  const versions = KelvoraPage.versions;
  // Written and removed at once to learn whether the browser stores anything.
  const kProbeKey = 'kelvora-storage-probe';

  // What the page says when the game cannot run, or runs without its
  // storage: a plain line in place of the board, or a note by the links.
  const notice = {
    failed(text) {
      document.body.dataset.state = 'failed';
      const line = $('page-message');
      line.textContent = text;
      line.hidden = false;
    },
    // Whether the browser keeps what the page stores: a probe written and
    // taken back under a key of its own. Storage switched off refuses even
    // the reading; a full or forbidden one refuses the write.
    storageRefused() {
      try {
        window.localStorage.setItem(kProbeKey, '');
        window.localStorage.removeItem(kProbeKey);
        return false;
      } catch (refused) {
        return true;
      }
    },
  };

  function isTab(event) {
    return event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey;
  }

  function listen() {
    const boardCanvas = $('board-canvas');
    boardCanvas.addEventListener('pointerdown', (event) => {
      if (!event.isPrimary || event.button !== 0) {
        return;
      }
      event.preventDefault();
      const box = boardCanvas.getBoundingClientRect();
      post({kind: 'Pointer', x: event.clientX - box.left, y: event.clientY - box.top});
    });
    boardCanvas.addEventListener('contextmenu', (event) => event.preventDefault());

    controls.elements = [$('time'), $('start'), $('reset'), $('hp')];
    controls.elements.forEach((element, place) => {
      if (place > 0) {
        element.addEventListener('click', () => post({kind: 'Button', value: place - 1}));
      }
      // The focus goes round the board's four controls in the desktop
      // games' order, and the ranking's links after them.
      element.addEventListener('keydown', (event) => {
        if (isTab(event)) {
          event.preventDefault();
          controls.step(place, event.shiftKey ? -1 : 1, false);
        }
      });
    });
    // Back to the board from the links' ends: forward past the last place
    // to the first control that takes the focus, backward past the first
    // to the last.
    $('load-ranking').addEventListener('keydown', (event) => {
      if (isTab(event) && !event.shiftKey) {
        event.preventDefault();
        controls.step(controls.elements.length - 1, 1, true);
      }
    });
    $('save-ranking').addEventListener('keydown', (event) => {
      if (isTab(event) && event.shiftKey) {
        event.preventDefault();
        controls.step(0, -1, true);
      }
    });
    $('time').addEventListener('input', () => post({kind: 'TimeEdited', text: $('time').value}));

    $('dialog-ok').addEventListener('click', () => dialogs.answer([Dialog.Message], Answer.Ok));
    $('dialog-yes').addEventListener('click', () => dialogs.answer([Dialog.Question], Answer.Yes));
    $('dialog-no').addEventListener('click', () => dialogs.answer([Dialog.Question], Answer.No));
    $('name-ok').addEventListener('click', () => dialogs.answer([Dialog.NamePrompt], Answer.Ok,
                                                                 $('name-input').value));
    $('name-cancel').addEventListener('click', () => dialogs.answer([Dialog.NamePrompt], Answer.None));
    // The Enter that takes an input method's candidate ends the composition
    // and answers nothing: it comes while composing, or (WebKit) just after,
    // with the input method's key code 229.
    $('name-input').addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing && event.keyCode !== 229) {
        event.preventDefault();
        dialogs.answer([Dialog.NamePrompt], Answer.Ok, $('name-input').value);
      }
    });
    // Escape: a message answers OK, the name prompt cancels, the question
    // stays until はい or いいえ.
    $('message-dialog').addEventListener('cancel', (event) => {
      event.preventDefault();
      dialogs.answer([Dialog.Message], Answer.Ok);
    });
    $('name-dialog').addEventListener('cancel', (event) => {
      event.preventDefault();
      dialogs.answer([Dialog.NamePrompt], Answer.None);
    });

    $('save-ranking').addEventListener('click', (event) => {
      event.preventDefault();
      post({kind: 'SaveRanking'});
    });
    $('load-ranking').addEventListener('click', (event) => {
      event.preventDefault();
      $('ranking-file').click();
    });
    $('ranking-file').addEventListener('change', async () => {
      const file = $('ranking-file').files[0];
      $('ranking-file').value = '';
      if (file) {
        // More than the reader takes is refused anyway.
        const bytes = new Uint8Array(await file.slice(0, Storage.maxBytes + 1).arrayBuffer());
        post({kind: 'RankingFile', bytes});
      }
    });
    $('restart').addEventListener('click', () => window.location.reload());

    let resizeQueued = false;
    const resized = () => {
      if (!resizeQueued) {
        resizeQueued = true;
        requestAnimationFrame(() => {
          resizeQueued = false;
          post({kind: 'Resized'});
        });
      }
    };
    window.addEventListener('resize', resized);
    // A scrollbar that comes or goes changes the room beside it with no
    // resize of the window.
    new ResizeObserver(() => {
      if (board.fittedWidth !== null && document.documentElement.clientWidth !== board.fittedWidth) {
        resized();
      }
    }).observe(document.documentElement);
    // A zoom or a move to another screen changes the device pixel ratio.
    const watchRatio = () => {
      const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
      query.addEventListener('change', () => {
        resized();
        watchRatio();
      }, {once: true});
    };
    watchRatio();
    // Another tab of the game saved: the table below the board shows it (the
    // game in this tab goes on with the ranking it read, as a second copy
    // of the desktop game does).
    window.addEventListener('storage', (event) => {
      if (event.key === Storage.key || event.key === null) {
        post({kind: 'StoredElsewhere'});
      }
    });
    document.addEventListener('visibilitychange', () => {
      post({kind: document.hidden ? 'Hidden' : 'Shown'});
    });
  }

  async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      notice.failed('このブラウザーでは、このゲームを動かせません。WebAssembly が使える新しいブラウザーで開いてください。');
      return;
    }
    if (notice.storageRefused()) {
      $('storage-note').hidden = false;
    }
    // The module loads and compiles while the page learns whether a newer
    // version of the site should take over; it runs once that is answered.
    let moduleReady = null;
    const ready = new Promise((resolve) => {
      moduleReady = resolve;
    });
    const takingOver = versions.start(ready);
    board.ready = new Promise((resolve) => {
      board.shown = resolve;
    });
    KelvoraPage.canvas.prepare();
    listen();
    // Nothing is measured before the faces are there.
    try {
      await Promise.all([document.fonts.load('48px "VL Gothic"', 'Co2'),
                         document.fonts.load('48px "Reggae One"', 'Start')]);
    } catch (missing) {
      // Measured and drawn in the browser's own faces instead.
    }
    if (document.hidden) {
      post({kind: 'Hidden'});
    }
    // The module's script or its WebAssembly missing, broken or refused:
    // the module aborts (or never runs), and the page says so.
    const stopped = () => {
      const state = document.body.dataset.state;
      if (state === 'loading') {
        notice.failed('ゲームを読み込めませんでした。ネットワークをたしかめて、ページを読み込み直してください。');
      } else if (state !== 'failed') {
        notice.failed('ゲームが止まりました。ページを読み込み直してください。');
      }
    };
    window.Module = {
      onAbort: stopped,
      // Called once the module is compiled, before it runs: it runs when the
      // page knows it stays on this version, and never when a newer one
      // takes over (the page loads again from it).
      preRun: [() => {
        Module.addRunDependency('kelvora-version');
        moduleReady();
        const run = () => Module.removeRunDependency('kelvora-version');
        takingOver.then((taking) => {
          if (!taking) {
            run();
          }
        }, run);  // a check that failed leaves the page on this version
      }],
    };
    const module = document.createElement('script');
    module.src = 'kelvora.js';
    module.addEventListener('error', stopped);
    document.body.appendChild(module);
  }

  document.addEventListener('DOMContentLoaded', start);

  document.addEventListener('DOMContentLoaded', start);

  return {
    define,
    // The hand-over is done: what needed the module's numbers goes ahead.
    given() {
      dialogs.prepare();
    },
    Dialog,
    canvas,
    board,
    controls,
    dialogs: {
      open: (serial, kind, title, text, maxName) =>
        dialogs.openDialog(serial, kind, title, text, maxName),
      close: (serial) => dialogs.close(serial),
      top: () => dialogs.top(),
    },
    storage,
    ranking,
    post,
    takeEvent: KelvoraPage.wait.takeEvent,
    wait: KelvoraPage.wait.wait,
    measure: KelvoraPage.canvas.measure,
    advances: KelvoraPage.canvas.advances,
    resolve(relative) {
      return new URL(relative, document.baseURI).href;
    },
    openTab(address) {
      window.open(address, '_blank', 'noopener');
    },
    ended() {
      document.body.dataset.state = 'ended';
      $('game').remove();
      $('ended').hidden = false;
      $('restart').focus();
    },
  };
})();
