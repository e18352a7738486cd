// SPDX-License-Identifier: GPL-3.0-or-later
// The opening board as the page shows it: known pixels at each device pixel
// ratio, a canvas as sharp as the screen, and a board that fits the window.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { kBoard, kEarthCaption } from './layout.mjs';
import { findLabel } from './player.mjs';
const kEarthRed = [192, 0, 0];
const kBrightGreen = [0, 255, 0];
const kMagenta = [255, 0, 255];
const kYellow = [255, 255, 0];

// Points of the opening board, in the board's pixels, whose colour the
// layout fixes: on the disc away from its caption (two of them over a
// resting piece, which the disc covers), the faces of the buttons inside
// their borders, the time's label.
const kKnownPixels = [
  { what: 'the Earth disc', x: 475, y: 420, colour: kEarthRed },
  { what: 'the disc over the resting left piece', x: 330, y: 350, colour: kEarthRed },
  { what: 'the disc over the resting right piece', x: 600, y: 300, colour: kEarthRed },
  { what: 'the face of "Start"', x: 142, y: 194, colour: kBrightGreen },
  { what: 'the face of "Reset"', x: 226, y: 194, colour: kBrightGreen },
  { what: 'the face of "HP"', x: 56, y: 194, colour: kMagenta },
  { what: 'the label "Time"', x: 141, y: 163, colour: kYellow },
];

// The board at full size: 924 x 645 CSS pixels, to within the device pixel
// that a canvas of whole device pixels may round to (645 x 1.5 is 967.5).
function assertFullSize(box, ratio) {
  assert.ok(
    Math.abs(box.width - kBoard.width) * ratio < 1 && Math.abs(box.height - kBoard.height) * ratio < 1,
    `the board is ${box.width} x ${box.height} CSS px, not 924 x 645, at ${ratio}`,
  );
}

function near(actual, expected, tolerance = 6) {
  return actual.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}

// The canvas's backing store and its box in CSS pixels.
async function canvasSize(game) {
  return game.page.$eval('#board-canvas', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: r.width, cssHeight: r.height };
  });
}

// The viewport less its scrollbars, in CSS pixels.
function pageRoom(game) {
  return game.page.evaluate(() => ({
    width: document.documentElement.clientWidth,
    height: document.documentElement.clientHeight,
  }));
}

function assertBackingStore(size, ratio) {
  assert.ok(
    Math.abs(size.width - size.cssWidth * ratio) < 1 && Math.abs(size.height - size.cssHeight * ratio) < 1,
    `backing store ${size.width} x ${size.height} for ${size.cssWidth} x ${size.cssHeight} CSS px at ${ratio}`,
  );
}

// The count of device pixels on a device row whose red lies between the
// sky's black and the disc's dark red: the width of the disc's edge there.
function edgeWidth(shot, row, from, to) {
  let blurred = 0;
  for (let x = from; x < to; ++x) {
    const [red] = shot.device(x, row);
    blurred += red > 24 && red < 168;
  }
  return blurred;
}

// How many even device columns of a device box differ from the odd one to their right.
function unpairedColumns(shot, left, top, width, height) {
  let count = 0;
  for (let y = top; y < top + height; ++y) {
    for (let x = left & ~1; x < left + width - 1; x += 2) {
      count += !near(shot.device(x, y), shot.device(x + 1, y), 0);
    }
  }
  return count;
}

pageSuite('the opening board', 'test-site', (session) => {
  for (const ratio of [1, 1.5, 2]) {
    it(`shows its known pixels at a device pixel ratio of ${ratio}, drawn at that ratio`, { timeout: kTestTimeout }, () =>
      session.withPage({ deviceScaleFactor: ratio }, async (game) => {
        await game.open();
        await game.hooked();
        const board = await game.box('#board');
        assertFullSize(board, ratio);
        const size = await canvasSize(game);
        assertFullSize({ width: size.cssWidth, height: size.cssHeight }, ratio);
        assertBackingStore(size, ratio);

        const shot = await game.pixels(board);
        assert.equal(shot.ratio, ratio);
        for (const known of kKnownPixels) {
          const seen = shot.at(known.x + 0.5, known.y + 0.5);
          assert.ok(near(seen, known.colour), `${known.what} at ${known.x}, ${known.y}: ${seen}, not ${known.colour}`);
        }
        // "Earth" across the disc in cyan.
        const cyan = shot.countLike({ left: 352, top: 302, width: 250, height: 85 }, [0, 255, 255]);
        assert.ok(cyan > 1500 * ratio * ratio, `${cyan} cyan device pixels in the caption "Earth"`);
        // A corner where nothing but the sky is drawn: black between its stars.
        const corner = { left: 10, top: 560, width: 240, height: 80 };
        const black = shot.countLike(corner, [0, 0, 0], 12);
        const all = Math.round(corner.width * ratio) * Math.round(corner.height * ratio);
        assert.ok(black > all * 0.9, `${black} of ${all} device pixels of the sky's corner black`);
        assert.equal(shot.countLike(corner, [128, 128, 255], 30), 0, 'the window colour shows through the sky');

        // The disc's edge is as sharp at this ratio as at 1: not a picture
        // drawn at 1 and scaled up. The row through the disc's centre
        // (y = 349.5) crosses its left edge at x = 312.
        const width = edgeWidth(shot, shot.deviceY(349.5), shot.deviceX(300), shot.deviceX(330));
        assert.ok(width <= 2, `the disc's edge is ${width} device pixels wide`);
        if (ratio === 2) {
          // Neighbouring device pixels differ in the caption, where a
          // picture blown up from 1 has pairs of equal ones.
          const unpaired = unpairedColumns(shot, shot.deviceX(352), shot.deviceY(302), 250 * 2, 85 * 2);
          assert.ok(unpaired > 400, `${unpaired} unpaired device columns in the caption`);
        }
      }),
    );
  }

  // As when the window goes to a larger screen of twice the pixels.
  it('draws at the new ratio when the window moves to a screen of another ratio', { timeout: kTestTimeout }, () =>
    session.withPage({ deviceScaleFactor: 1 }, async (game) => {
      await game.open();
      await game.hooked();
      assertBackingStore(await canvasSize(game), 1);
      await game.page.setViewport({ width: 1440, height: 900, deviceScaleFactor: 2 });
      await game.waitFor(
        () => document.querySelector('#board-canvas').width === 924 * 2,
        'the canvas to be drawn at the ratio 2',
      );
      await game.advance(30);
      assertBackingStore(await canvasSize(game), 2);
      const shot = await game.pixels(await game.box('#board'));
      assert.ok(near(shot.at(475.5, 420.5), kEarthRed), 'the disc after the change');
      const width = edgeWidth(shot, shot.deviceY(349.5), shot.deviceX(300), shot.deviceX(330));
      assert.ok(width <= 2, `the disc's edge is ${width} device pixels wide after the change`);
    }),
  );

  // Viewports, each with the scale the board is shown at: smaller where it
  // would not fit, never larger than full size.
  const kViewports = [
    { width: 1024, height: 600, fits: 'smaller' },
    { width: 1280, height: 800, fits: 'full' },
    { width: 1920, height: 1080, fits: 'full' },
  ];
  for (const viewport of kViewports) {
    it(`a ${viewport.width} x ${viewport.height} window shows the whole board, centred with the ranking, ${viewport.fits} size`, { timeout: kTestTimeout }, () =>
      session.withPage({ width: viewport.width, height: viewport.height, deviceScaleFactor: 1.5 }, async (game) => {
        await game.open();
        await game.hooked();
        const board = await game.box('#board');
        const scale = board.width / kBoard.width;
        if (viewport.fits === 'full') {
          assertFullSize(board, 1.5);
        } else {
          assert.ok(scale < 1 && scale > 0.75, `shown at ${scale} of its size`);
          assert.ok(Math.abs(board.height - kBoard.height * scale) <= 1, `${board.width} x ${board.height}: not 924 : 645`);
        }
        // Centred in the room the page has beside a scrollbar that takes
        // some (Firefox shows one, Chromium's headless none).
        const room = await pageRoom(game);
        assert.ok(board.left >= 0 && board.top >= 0, `the board at ${board.left}, ${board.top}`);
        assert.ok(board.left + board.width <= room.width && board.top + board.height <= room.height,
          `the board reaches ${board.left + board.width}, ${board.top + board.height} in ${room.width} x ${room.height}`);
        // Centred with the top ten, which goes beside it where there is
        // room, between the window's edges less any scrollbar.
        const ranking = await game.box('#ranking');
        const left = Math.min(board.left, ranking.left);
        const right = room.width - Math.max(board.left + board.width, ranking.left + ranking.width);
        assert.ok(Math.abs(left - right) <= 1, `the board and the ranking are ${left} px from the left, ${right} from the right`);

        // The canvas and the hosted controls go with the board's scale.
        const size = await canvasSize(game);
        assert.ok(Math.abs(size.cssWidth - board.width) < 0.5 && Math.abs(size.cssHeight - board.height) < 0.5);
        assertBackingStore(size, 1.5);
        const start = await game.box('#start');  // 136, 188, 77 x 43 at full size
        const expected = [136 * scale, 188 * scale, 77 * scale, 43 * scale];
        const seen = [start.left - board.left, start.top - board.top, start.width, start.height];
        assert.ok(seen.every((v, i) => Math.abs(v - expected[i]) <= 1.5), `"Start" at ${seen}, not ${expected}`);
        // So do the labels the test hook reports: the caption "Earth", Toku(9).
        const caption = findLabel(await game.labels(), 'Toku', 9);
        assert.ok(caption, 'Toku(9) among the labels');
        const seenCaption = [caption.left - board.left, caption.top - board.top, caption.width, caption.height];
        const expectedCaption = [kEarthCaption.left, kEarthCaption.top, kEarthCaption.width, kEarthCaption.height].map((v) => v * scale);
        assert.ok(seenCaption.every((v, i) => Math.abs(v - expectedCaption[i]) <= 1.5),
          `Toku(9) at ${seenCaption}, not ${expectedCaption}`);
        const shot = await game.pixels(board);
        assert.ok(near(shot.at(475.5 * scale, 420.5 * scale), kEarthRed), 'the disc at its scaled place');
      }),
    );
  }
});
