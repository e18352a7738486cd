// SPDX-License-Identifier: GPL-3.0-or-later
// A click and a tap on a piece resting behind the Earth's disc reach it:
// the piece goes, the score board counts it, and its mark shows at its own
// place for 200 ms.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { kEarth, kMarks, onPage } from './layout.mjs';
import { controlBoxes, findLabel, inside, kClickable, kEdgePieces, pressStart, reachPoint, within } from './player.mjs';

// The score board's three numbers: hits, penalties, net score.
async function scores(game) {
  const labels = await game.labels();
  return [3, 5, 7].map((index) => findLabel(labels, 'Toku', index)?.caption ?? '');
}

function sameBox(a, b) {
  return a.left === b.left && a.top === b.top && a.width === b.width && a.height === b.height;
}

// An edge piece resting behind the disc (covered, not moving over one
// pop-out tick) and a point where a click reaches it; virtual time goes on
// in 30 ms steps until there is one.
async function restingPiece(game) {
  const board = await game.box('#board');
  const earth = onPage(board, kEarth);
  const controls = await controlBoxes(game);
  for (let tries = 0; tries < 400; ++tries) {
    const before = await game.labels();
    await game.advance(30);
    const labels = await game.labels();
    for (const index of kEdgePieces) {
      const piece = findLabel(labels, 'Gas', index);
      const earlier = findLabel(before, 'Gas', index);
      if (!piece || !earlier || !sameBox(piece, earlier) || !within(earth, piece)) {
        continue;
      }
      const at = reachPoint(labels, piece, board, controls);
      if (at) {
        return { piece, at, labels };
      }
    }
  }
  throw new Error('no piece came to rest behind the Earth');
}

// Points 3 CSS px outside each side of the piece's box, in the middle of
// the side, where no other label or control takes a click: a click there
// must miss the piece, so a click landing off where the page shows it fails.
function pointsBeside(labels, piece, board, controls) {
  const others = labels.filter((l) => l !== piece && kClickable.has(l.name));
  const middleX = piece.left + piece.width / 2;
  const middleY = piece.top + piece.height / 2;
  return [
    { x: piece.left - 3, y: middleY },
    { x: piece.left + piece.width + 3, y: middleY },
    { x: middleX, y: piece.top - 3 },
    { x: middleX, y: piece.top + piece.height + 3 },
  ].filter(({ x, y }) => inside(board, x, y) && ![...others, ...controls].some((box) => inside(box, x, y)));
}

// The mark a click on piece i leaves at its own fixed place: a green circle
// for a hit, a red cross for a penalty; and the score board after it.
function markOf(piece) {
  return piece.caption === 'O 2'
    ? { box: kMarks[piece.index].miss, colour: [255, 0, 0], scores: ['', '1', '-1'] }
    : { box: kMarks[piece.index].hit, colour: [0, 255, 0], scores: ['1', '', '1'] };
}

// Device pixels of the mark's colour in its box, as shown.
async function markPixels(game, mark) {
  const box = onPage(await game.box('#board'), mark.box);
  const shot = await game.pixels(box);
  return {
    count: shot.countLike({ left: 0, top: 0, width: box.width, height: box.height }, mark.colour, 40),
    // A mark 7 px wide over some 90 px shows on several hundred.
    enough: 300 * shot.ratio * shot.ratio,
  };
}

// How a player's hand reaches the board.
const kHands = [
  { how: 'a mouse click', viewport: {}, touch: false },
  { how: 'a tap', viewport: { hasTouch: true }, touch: true },
  { how: 'a mouse click on the board made smaller to fit', viewport: { width: 1024, height: 600 }, touch: false },
  { how: 'a tap on the board made smaller to fit', viewport: { width: 1024, height: 600, deviceScaleFactor: 2, hasTouch: true }, touch: true },
];

pageSuite('a click on a piece behind the Earth', 'test-site', (session) => {
  for (const hand of kHands) {
    it(`${hand.how} reaches the resting piece and marks it for 200 ms`, { timeout: kTestTimeout }, () =>
      session.withPage(hand.viewport, async (game) => {
        await game.open();
        await game.hooked();
        await pressStart(game);
        assert.deepEqual(await scores(game), ['', '', '']);
        await game.advance(2000);
        const { piece, at, labels: around } = await restingPiece(game);
        assert.ok(piece.caption === 'Co2' || piece.caption === 'O 2', `a piece captioned ${piece.caption}`);
        const mark = markOf(piece);
        const before = await markPixels(game, mark);

        // Beside the piece a click or tap reaches nothing.
        const beside = pointsBeside(around, piece, await game.box('#board'), await controlBoxes(game));
        assert.ok(beside.length >= 2, `only ${beside.length} free points beside Gas(${piece.index})`);
        for (const point of beside) {
          if (hand.touch) {
            await game.page.touchscreen.tap(point.x, point.y);
          } else {
            await game.page.mouse.click(point.x, point.y);
          }
        }
        await game.advance(0);
        assert.ok(findLabel(await game.labels(), 'Gas', piece.index), `a click beside Gas(${piece.index}) took it`);
        assert.deepEqual(await scores(game), ['', '', '']);
        assert.ok(before.count < before.enough / 10, `the mark shows before the click: ${before.count}`);

        await game.page.evaluate(() => {
          window.touchesSeen = 0;
          document.addEventListener('touchstart', () => ++window.touchesSeen, { capture: true });
        });
        if (hand.touch) {
          await game.page.touchscreen.tap(at.x, at.y);
          assert.ok((await game.page.evaluate(() => window.touchesSeen)) > 0, 'the tap came as a touch');
        } else {
          await game.page.mouse.click(at.x, at.y);
        }
        await game.advance(10);
        assert.equal(findLabel(await game.labels(), 'Gas', piece.index), undefined, `Gas(${piece.index}) still shows`);
        assert.deepEqual(await scores(game), mark.scores, `the score board after ${piece.caption}`);
        const shown = await markPixels(game, mark);
        assert.ok(shown.count > shown.enough, `${shown.count} device pixels of the mark of ${piece.caption} at Gas(${piece.index})'s place`);

        // The mark goes 200 ms after the click; the score stays.
        await game.advance(180);
        const still = await markPixels(game, mark);
        assert.ok(still.count > still.enough, `the mark went before 200 ms: ${still.count}`);
        await game.advance(20);
        const gone = await markPixels(game, mark);
        assert.ok(gone.count < gone.enough / 10, `the mark still shows after 200 ms: ${gone.count}`);
        assert.deepEqual(await scores(game), mark.scores);
      }),
    );
  }
});
