// SPDX-License-Identifier: GPL-3.0-or-later
// The board: its canvas and the one that draws captions ahead, the text
// measurement, and the board's box on the page and the room it may take.
'use strict';

KelvoraPage.canvas = (() => {
  const {Canvas, $, colour} = KelvoraPage;
  const {post} = KelvoraPage.wait;

  // The board's canvas, and one never shown that draws captions ahead.
  const canvas = {
    board: null,
    ahead: null,
    sky: null,

    context(which) {
      return which === Canvas.Board ? this.board : this.ahead;
    },
    setSky(pixels, width, height) {
      const picture = new ImageData(width, height);
      const rgba = picture.data;
      for (let i = 0; i < pixels.length; ++i) {
        const p = pixels[i];
        rgba[4 * i] = (p >> 16) & 255;
        rgba[4 * i + 1] = (p >> 8) & 255;
        rgba[4 * i + 2] = p & 255;
        rgba[4 * i + 3] = 255;
      }
      const sky = document.createElement('canvas');
      sky.width = width;
      sky.height = height;
      sky.getContext('2d').putImageData(picture, 0, 0);
      this.sky = sky;
    },
    beginArea(left, top, width, height, skyLeft, skyTop, skyWidth, skyHeight, background) {
      const c = this.board;
      c.save();
      c.beginPath();
      c.rect(left, top, width, height);
      c.clip();
      c.fillStyle = colour(background);
      c.fillRect(left, top, width, height);
      // The sky unstretched, pixel for pixel, where it meets the area.
      const x0 = Math.max(left, Math.round(skyLeft));
      const y0 = Math.max(top, Math.round(skyTop));
      const x1 = Math.min(left + width, Math.round(skyLeft) + this.sky.width);
      const y1 = Math.min(top + height, Math.round(skyTop) + this.sky.height);
      if (x1 > x0 && y1 > y0) {
        c.imageSmoothingEnabled = false;
        c.drawImage(this.sky, x0 - Math.round(skyLeft), y0 - Math.round(skyTop), x1 - x0, y1 - y0,
                    x0, y0, x1 - x0, y1 - y0);
      }
    },
    end(which) {
      this.context(which).restore();
    },
    beginItem(which, x, y, left, top, width, height, clip) {
      const c = this.context(which);
      c.save();
      if (which === Canvas.Board) {
        c.translate(x, y);
      } else {
        c.translate(-left, -top);  // drawn ahead at the canvas's corner
      }
      if (clip) {
        c.beginPath();
        c.rect(left, top, width, height);
        c.clip();
      }
    },
    fillRect(which, x, y, w, h, c) {
      const ctx = this.context(which);
      ctx.fillStyle = colour(c);
      ctx.fillRect(x, y, w, h);
    },
    frameRect(which, x, y, w, h, c, pen) {
      const ctx = this.context(which);
      ctx.strokeStyle = colour(c);
      ctx.lineWidth = pen;
      ctx.strokeRect(x + pen / 2, y + pen / 2, Math.max(0, w - pen), Math.max(0, h - pen));
    },
    ellipse(which, x, y, w, h, fill, penColour, pen) {
      const ctx = this.context(which);
      ctx.beginPath();
      ctx.ellipse(x + w / 2, y + h / 2, Math.max(0, w / 2), Math.max(0, h / 2), 0, 0, 2 * Math.PI);
      if (fill >= 0) {
        ctx.fillStyle = colour(fill);
        ctx.fill();
      }
      if (pen > 0) {
        ctx.strokeStyle = colour(penColour);
        ctx.lineWidth = pen;
        ctx.stroke();
      }
    },
    segment(which, x1, y1, x2, y2, c, width) {
      const ctx = this.context(which);
      ctx.beginPath();
      ctx.moveTo(x1, y1);
      ctx.lineTo(x2, y2);
      ctx.lineCap = 'round';
      ctx.strokeStyle = colour(c);
      ctx.lineWidth = width;
      ctx.stroke();
    },
    // Bold is the regular glyphs outlined with a pen `bold` wide, the same
    // in every browser (their own synthetic bolds differ in weight).
    text(which, text, font, x, y, c, bold) {
      const ctx = this.context(which);
      ctx.font = font;  // each item's restore() takes back the one it set
      ctx.fillStyle = colour(c);
      ctx.fillText(text, x, y);
      if (bold > 0) {
        ctx.strokeStyle = colour(c);
        ctx.lineWidth = bold;
        ctx.lineJoin = 'round';
        ctx.lineCap = 'round';
        ctx.strokeText(text, x, y);
      }
    },
  };

  // Text measurement on a canvas of its own.
  let measurer = null;
  let measuringFont = '';
  function measuring(font) {
    if (measuringFont !== font) {
      measurer.font = font;
      measuringFont = font;
    }
    return measurer;
  }

  // The board's box and the room it may take.
  const board = {
    ready: null,
    fittedWidth: null,  // the viewport's width at the last fit, less a classic scrollbar
    linksHeight: 0,
    // The room for a board of fullWidth x fullHeight at full size: the
    // viewport less the links under the board and, where the board as large
    // as the height allows still leaves it room, the top ten beside it; else
    // the top ten goes below.
    room(fullWidth, fullHeight) {
      const links = $('ranking-links');
      this.linksHeight = links ? links.getBoundingClientRect().height : 0;
      const width = document.documentElement.clientWidth;
      this.fittedWidth = width;
      const height = Math.max(0, window.innerHeight - this.linksHeight);
      const sheet = getComputedStyle(document.documentElement);
      const besideWidth = width - parseFloat(sheet.getPropertyValue('--ranking-width')) -
                          parseFloat(sheet.getPropertyValue('--ranking-gap'));
      const beside = Math.min(1, height / fullHeight) * fullWidth <= besideWidth;
      $('stage').dataset.layout = beside ? 'beside' : 'below';
      return {width: beside ? besideWidth : width, height, ratio: window.devicePixelRatio || 1};
    },
    size(width, height, cssWidth, cssHeight) {
      const element = $('board-canvas');
      if (element.width !== width || element.height !== height) {
        element.width = width;
        element.height = height;
      }
      element.style.width = `${cssWidth}px`;
      element.style.height = `${cssHeight}px`;
      $('board').style.width = `${cssWidth}px`;
      $('board').style.height = `${cssHeight}px`;
      // The links wrap under the board at its width; if that makes them
      // taller than the room left them, the board is fitted again.
      const links = $('ranking-links');
      if (links) {
        $('game').style.width = `${cssWidth}px`;
        if (links.getBoundingClientRect().height > this.linksHeight + 0.5) {
          post({kind: 'Resized'});
        }
      }
      this.align();
    },
    // The canvas's pixels on the screen's own: centring may put the board
    // at a fraction of a device pixel (at a ratio of 1.5, say), which would
    // blur every line of it.
    align() {
      const element = $('board');
      element.style.transform = '';
      const box = element.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      const dx = Math.round(box.left * ratio) / ratio - box.left;
      const dy = Math.round(box.top * ratio) / ratio - box.top;
      if (dx !== 0 || dy !== 0) {
        element.style.transform = `translate(${dx}px, ${dy}px)`;
      }
    },
    painted() {
      document.body.dataset.state = 'playing';
      if (board.shown) {
        board.shown();
      }
    },
  };

  return {
    canvas,
    board,
    // The canvases' contexts, once the page is there.
    prepare() {
      canvas.board = $('board-canvas').getContext('2d', {alpha: false});
      const ahead = document.createElement('canvas');
      ahead.width = 1024;
      ahead.height = 512;
      canvas.ahead = ahead.getContext('2d');
      measurer = document.createElement('canvas').getContext('2d');
    },
    measure(text, font) {
      const m = measuring(font).measureText(text);
      return {width: m.width, ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent};
    },
    advances(text, font) {
      const context = measuring(font);
      const at = [0];
      for (let i = 1; i <= text.length; ++i) {
        at.push(context.measureText(text.slice(0, i)).width);
      }
      return at;
    },
  };
})();
