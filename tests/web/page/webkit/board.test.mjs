// SPDX-License-Identifier: GPL-3.0-or-later
// The opening board in WebKit at the two whole pixel ratios GTK gives: its
// known pixels, drawn at the ratio, at full size and centred; made smaller
// where the window is.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from '../harness.mjs';
import { kBoard } from '../layout.mjs';
import { webkitSuite } from './webkit.mjs';

// Points of the opening board (the board's pixels) whose colour the layout fixes.
const kKnownPixels = [
  { what: 'the Earth disc', x: 475, y: 420, colour: [192, 0, 0] },
  { what: 'the face of "Start"', x: 142, y: 194, colour: [0, 255, 0] },
  { what: 'the face of "HP"', x: 56, y: 194, colour: [255, 0, 255] },
  { what: 'the label "Time"', x: 141, y: 163, colour: [255, 255, 0] },
];

function near(actual, expected, tolerance = 6) {
  return actual.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}

// The board's box, the canvas's backing store and the room beside the scrollbars.
function measures(game) {
  return game.page.evaluate(() => {
    const r = document.querySelector('#board').getBoundingClientRect();
    const t = document.querySelector('#ranking').getBoundingClientRect();
    const canvas = document.querySelector('#board-canvas');
    return {
      board: { left: r.left, top: r.top, width: r.width, height: r.height },
      ranking: { left: t.left, width: t.width },
      store: { width: canvas.width, height: canvas.height },
      room: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
      ratio: window.devicePixelRatio,
    };
  });
}

// Whole in the room, and centred with the top ten, which stands beside the
// board where there is room for it and below it otherwise.
function assertCentred({ board, ranking, room }) {
  assert.ok(board.left >= 0 && board.top >= 0 && board.left + board.width <= room.width && board.top + board.height <= room.height,
    `the board at ${JSON.stringify(board)} in ${room.width} x ${room.height}`);
  const left = Math.min(board.left, ranking.left);
  const right = room.width - Math.max(board.left + board.width, ranking.left + ranking.width);
  assert.ok(Math.abs(left - right) <= 1, `the board and the top ten are ${left} px from the left, ${right} from the right`);
}

for (const scale of [1, 2]) {
  webkitSuite(`the opening board at a pixel ratio of ${scale}`, 'test-site', (session) => {
    it('shows its known pixels at full size, centred, drawn at the ratio', { timeout: kTestTimeout }, () =>
      session.withPage({}, async (game) => {
        await game.open();
        await game.hooked();
        const seen = await measures(game);
        assert.equal(seen.ratio, scale);
        assert.ok(Math.abs(seen.board.width - kBoard.width) < 1 && Math.abs(seen.board.height - kBoard.height) < 1,
          `the board is ${seen.board.width} x ${seen.board.height}`);
        assert.deepEqual(seen.store, { width: kBoard.width * scale, height: kBoard.height * scale });
        assertCentred(seen);

        const shot = await game.pixels(seen.board);
        assert.equal(shot.ratio, scale);
        for (const known of kKnownPixels) {
          const colour = shot.at(known.x + 0.5, known.y + 0.5);
          assert.ok(near(colour, known.colour), `${known.what} at ${known.x}, ${known.y}: ${colour}, not ${known.colour}`);
        }
        // "Earth" across the disc in cyan.
        const cyan = shot.countLike({ left: 352, top: 302, width: 250, height: 85 }, [0, 255, 255]);
        assert.ok(cyan > 1500 * scale * scale, `${cyan} cyan device pixels in the caption "Earth"`);
      }),
    );

    it('fits a smaller window, centred', { timeout: kTestTimeout }, () =>
      session.withPage({ width: 800, height: 560 }, async (game) => {
        await game.open();
        await game.hooked();
        // The window takes its size after the page opened: the board is
        // fitted anew, and the links under it may wrap and fit it once more.
        await game.waitFor((full) => {
          const width = document.querySelector('#board').getBoundingClientRect().width;
          return width > 0.6 * full && width < 0.9 * full;
        }, 'the board fitted to the smaller window', kBoard.width);
        const seen = await measures(game);
        const fit = seen.board.width / kBoard.width;
        assert.ok(fit < 0.9 && fit > 0.6, `shown at ${fit} of its size`);
        assert.ok(Math.abs(seen.board.height - kBoard.height * fit) <= 1, `${seen.board.width} x ${seen.board.height}: not 924 : 645`);
        assertCentred(seen);
        const shot = await game.pixels(seen.board);
        assert.ok(near(shot.at(475.5 * fit, 420.5 * fit), [192, 0, 0]), 'the disc at its scaled place');
      }),
    );
  }, { scale });
}
