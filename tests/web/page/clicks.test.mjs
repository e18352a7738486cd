// SPDX-License-Identifier: GPL-3.0-or-later
// A click and a tap on a piece resting behind the Earth's disc reach it:
// the piece goes, the score board counts it, and its mark shows at its own
// place for 200 ms.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { controlBoxes, findLabel, kEdgePieces, pressStart, reachPoint, within } from './player.mjs';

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
  const controls = await controlBoxes(game);
  for (let tries = 0; tries < 400; ++tries) {
    const before = await game.labels();
    await game.advance(30);
    const labels = await game.labels();
    const earth = findLabel(labels, 'Earth');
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

// The mark a click on piece i leaves: a green circle Maru(i) for a hit, the
// red cross Batu(2i), Batu(2i + 1) for a penalty.
function markOf(piece) {
  return piece.caption === 'O 2'
    ? { names: [['Batu', 2 * piece.index], ['Batu', 2 * piece.index + 1]], colour: [255, 0, 0], scores: ['', '1', '-1'] }
    : { names: [['Maru', piece.index]], colour: [0, 255, 0], scores: ['1', '', '1'] };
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
        const { piece, at } = await restingPiece(game);
        assert.ok(piece.caption === 'Co2' || piece.caption === 'O 2', `a piece captioned ${piece.caption}`);
        const mark = markOf(piece);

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
        const labels = await game.labels();
        assert.equal(findLabel(labels, 'Gas', piece.index), undefined, `Gas(${piece.index}) still shows`);
        assert.deepEqual(await scores(game), mark.scores, `the score board after ${piece.caption}`);
        for (const [name, index] of mark.names) {
          const shown = findLabel(labels, name, index);
          assert.ok(shown, `${name}(${index}) does not show`);
          // Drawn on the board where the hook says it is.
          const shot = await game.pixels(shown);
          const coloured = shot.countLike({ left: 0, top: 0, width: shown.width, height: shown.height }, mark.colour);
          assert.ok(coloured > 100 * shot.ratio * shot.ratio, `${coloured} device pixels of ${name}(${index})'s colour`);
        }
        // Other marks stay hidden.
        const others = labels.filter((l) => (l.name === 'Maru' || l.name === 'Batu') &&
          !mark.names.some(([name, index]) => l.name === name && l.index === index));
        assert.deepEqual(others, []);

        // The mark goes 200 ms after the click; the score stays.
        await game.advance(180);
        assert.ok(findLabel(await game.labels(), ...mark.names[0]), 'the mark went before 200 ms');
        await game.advance(20);
        const after = await game.labels();
        assert.deepEqual(after.filter((l) => l.name === 'Maru' || l.name === 'Batu'), []);
        assert.deepEqual(await scores(game), mark.scores);
      }),
    );
  }
});
