// SPDX-License-Identifier: GPL-3.0-or-later
// A tab out of sight: browsers slow its timers to one a second or less, so
// the round stands still while the tab is hidden and goes on from where it
// was when it is shown again, with no burst of missed ticks.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { pageSuite } from './game_page.mjs';
import { kTestTimeout } from './harness.mjs';
import { pressStart } from './player.mjs';

// Tells the page it is hidden or shown, as a browser does when the tab is
// switched away from or back to.
function showTab(game, visible) {
  return game.page.evaluate((visible) => {
    Object.defineProperty(document, 'hidden', { value: !visible, configurable: true });
    Object.defineProperty(document, 'visibilityState', {
      value: visible ? 'visible' : 'hidden',
      configurable: true,
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
}

function timeLeft(game) {
  return game.page.$eval('#time', (time) => time.value);
}

// The pieces' places, by name and index.
async function piecePlaces(game) {
  return (await game.labels())
    .filter((label) => label.name === 'Gas')
    .map(({ index, caption, left, top }) => ({ index, caption, left, top }));
}

pageSuite('a hidden tab', 'test-site', (session) => {
  it('holds the round while hidden and goes on from where it was when shown', { timeout: kTestTimeout },
    () => session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      await pressStart(game);
      await game.advance(3_500);
      assert.equal(await timeLeft(game), '57');
      const before = await piecePlaces(game);

      await showTab(game, false);
      await game.advance(20_000);
      assert.equal(await timeLeft(game), '57', 'the countdown stood still behind the hidden tab');
      assert.deepEqual(await piecePlaces(game), before, 'no piece moved while hidden');

      await showTab(game, true);
      await game.advance(1_000);
      assert.equal(await timeLeft(game), '56', 'one second more after coming back, not twenty');
      await game.advance(20_000);
      assert.equal(await timeLeft(game), '36');
    }));
});
