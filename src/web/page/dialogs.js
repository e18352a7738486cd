// SPDX-License-Identifier: GPL-3.0-or-later
// The game's dialogs as the page's modal <dialog>s.
'use strict';

KelvoraPage.dialogs = (() => {
  const {Dialog, $} = KelvoraPage;
  const {post} = KelvoraPage.wait;

  // The game's dialogs. Several may be open at once, one behind another;
  // each element shows the newest of its kind.
  const dialogs = {
    open: [],
    element(kind) {
      return kind === Dialog.NamePrompt ? $('name-dialog') : $('message-dialog');
    },
    top() {
      return this.open.length ? this.open[this.open.length - 1] : null;
    },
    openDialog(serial, kind, title, text, maxName) {
      const shown = {serial, kind, title, text: text.replace(/\r\n/g, '\n'), maxName, answered: false};
      this.open.push(shown);
      // Shown in a task of its own, once the game's loop has run the ticks
      // due with the one that asked for it and gone to wait: a showing
      // costs the page some milliseconds, which those ticks need not wait.
      setTimeout(() => {
        const same = this.open.filter((other) => this.element(other.kind) === this.element(kind));
        if (same[same.length - 1] === shown) {
          this.render(shown);
        }
      }, 0);
    },
    render(shown) {
      const element = this.element(shown.kind);
      element.querySelector('.title').textContent = shown.title;
      element.querySelector('.text').textContent = shown.text;
      if (shown.kind === Dialog.NamePrompt) {
        const input = $('name-input');
        input.value = '';
        input.maxLength = shown.maxName;
      } else {
        $('dialog-ok').hidden = shown.kind !== Dialog.Message;
        $('dialog-yes').hidden = shown.kind !== Dialog.Question;
        $('dialog-no').hidden = shown.kind !== Dialog.Question;
      }
      if (!element.open) {
        element.showModal();
      }
      const first = shown.kind === Dialog.NamePrompt ? $('name-input')
                    : shown.kind === Dialog.Question ? $('dialog-yes') : $('dialog-ok');
      first.focus();
    },
    answer(kinds, value, text) {
      const shown = this.top();
      if (!shown || shown.answered || !kinds.includes(shown.kind)) {
        return;
      }
      shown.answered = true;
      post({kind: 'DialogAnswer', x: shown.serial, value, text: text || ''});
    },
    // Opens and closes each dialog once, within one task, so that nothing of
    // it is ever seen: its first showing costs the page far more than any
    // later one (its style, its layout, its faces), which at the end of a
    // game would hold the ticks due behind it.
    prepare() {
      const sample = '二酸化炭素\n＊＊＊ランキング＊＊＊\n 1 位       0    \n名前を入力してください。';
      for (const kind of [Dialog.Message, Dialog.Question, Dialog.NamePrompt]) {
        const element = this.element(kind);
        this.render({serial: 0, kind, title: sample, text: sample, maxName: 0});
        void element.getBoundingClientRect();
        element.close();
        element.querySelector('.title').textContent = '';
        element.querySelector('.text').textContent = '';
      }
    },
    close(serial) {
      const at = this.open.findIndex((shown) => shown.serial === serial);
      if (at < 0) {
        return;
      }
      const [closed] = this.open.splice(at, 1);
      const same = this.open.filter((shown) => this.element(shown.kind) === this.element(closed.kind));
      if (same.length) {
        this.render(same[same.length - 1]);
      } else {
        this.element(closed.kind).close();
      }
    },
  };

  return dialogs;
})();
