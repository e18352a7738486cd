// SPDX-License-Identifier: GPL-3.0-or-later
// The board's hosted controls: the time box and the buttons, styled and
// set by the game, and the focus's round through them.
'use strict';

KelvoraPage.controls = (() => {
  const {$, colour} = KelvoraPage;
  const {post} = KelvoraPage.wait;

  // The time box (place 0) and the buttons Start, Reset, HP (places 1 to 3).
  const controls = {
    elements: [],
    style(place, left, top, width, height, caption, font, bold, back) {
      const element = this.elements[place];
      element.style.left = `${left}px`;
      element.style.top = `${top}px`;
      element.style.width = `${width}px`;
      element.style.height = `${height}px`;
      element.style.font = font;
      // Bold as on the canvas: the regular glyphs outlined in the text's colour.
      element.style.setProperty('-webkit-text-stroke-width', bold > 0 ? `${bold}px` : '');
      element.style.backgroundColor = colour(back);
      if (place > 0) {
        element.textContent = caption;
        element.style.borderColor = colour(back);
      }
    },
    buttonState(place, enabled) {
      this.elements[place].disabled = !enabled;
    },
    timeState(text, fore, visible) {
      const time = this.elements[0];
      if (time.value !== text) {
        time.value = text;
      }
      time.style.color = colour(fore);
      time.hidden = !visible;
    },
    focusTime() {
      this.elements[0].focus({preventScroll: true});
    },
    // The focus step asked for last: {from, step, fromLinks}.
    stepping: null,
    // Tab and Shift+Tab go round the board's controls and the ranking's
    // two links: past the last control (or before the first) the focus
    // leaves the board for the links, and from them comes back to it.
    step(from, step, fromLinks) {
      this.stepping = {from, step, fromLinks};
      post({kind: 'FocusStep', value: from, x: step});
    },
    focus(place) {
      const stepping = this.stepping;
      this.stepping = null;
      if (stepping && !stepping.fromLinks &&
          (stepping.step > 0 ? place <= stepping.from : place >= stepping.from)) {
        $(stepping.step > 0 ? 'save-ranking' : 'load-ranking').focus({preventScroll: true});
        return;
      }
      const element = this.elements[place];
      if (element) {
        element.focus({preventScroll: true});
      }
    },
  };

  return controls;
})();
