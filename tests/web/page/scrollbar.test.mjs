// SPDX-License-Identifier: GPL-3.0-or-later
// A classic scrollbar (Firefox shows one; Chromium's headless shows none)
// that comes or goes after the board was fitted: the board fits the room
// beside it again, centred, on whole device pixels, and the page does not
// scroll sideways.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { kBoard } from './layout.mjs';

// A window the board fills the width of, at a ratio that puts a centred
// board between device pixels.
const kWindow = { width: 800, height: 900, deviceScaleFactor: 1.5 };

function scrollbar(game, overflow) {
  return game.page.evaluate((overflow) => {
    document.documentElement.style.overflowY = overflow;
  }, overflow);
}

function measures(game) {
  return game.page.evaluate(() => {
    const r = document.querySelector('#board').getBoundingClientRect();
    return {
      board: { left: r.left, width: r.width },
      room: document.documentElement.clientWidth,
      scrollWidth: document.documentElement.scrollWidth,
      canvas: document.querySelector('#board-canvas').width,
    };
  });
}

async function assertFitted(game, when) {
  const { board, room, scrollWidth, canvas } = await measures(game);
  const right = room - (board.left + board.width);
  assert.ok(board.left >= 0 && right >= 0 && Math.abs(board.left - right) <= 1,
    `${when}: the board is ${board.left} px from the left, ${right} from the right of ${room}`);
  assert.ok(room - board.width < 8, `${when}: the board is ${board.width} px wide in a room of ${room}`);
  assert.equal(scrollWidth, room, `${when}: the page scrolls sideways`);
  assert.ok(Math.abs(canvas - board.width * kWindow.deviceScaleFactor) < 1, `${when}: a canvas of ${canvas} for ${board.width} CSS px`);
  const device = board.left * kWindow.deviceScaleFactor;
  assert.ok(Math.abs(device - Math.round(device)) < 0.01, `${when}: the board starts at device pixel ${device}`);
  return room;
}

pageSuite('a scrollbar that comes and goes', 'test-site', (session) => {
  it('leaves the board fitted to the room beside it and centred', { timeout: kTestTimeout }, () =>
    session.withPage(kWindow, async (game) => {
      await game.open();
      await game.hooked();
      // The page needs no scrollbar of its own (the top ten fits beside or
      // below the board), so one is made to come, go and come again.
      assert.equal(await assertFitted(game, 'as opened'), kWindow.width);
      const refit = async (overflow, when) => {
        const before = (await measures(game)).canvas;
        await scrollbar(game, overflow);
        await game.waitFor(
          (before) => document.querySelector('#board-canvas').width !== before,
          `the board to fit the room ${when}`,
          before,
        );
        await game.advance(30);
        return assertFitted(game, when);
      };
      const withBar = await refit('scroll', 'after a scrollbar came');
      assert.ok(withBar < kWindow.width, `no scrollbar takes room: ${withBar} of ${kWindow.width}`);
      assert.ok((await game.box('#board')).width < kBoard.width, 'the window is wide enough for the whole board');
      assert.equal(await refit('hidden', 'after the scrollbar went'), kWindow.width);
      assert.equal(await refit('scroll', 'after the scrollbar came back'), withBar);
    }),
  );
}, { browsers: ['firefox'] });
