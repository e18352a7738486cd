// SPDX-License-Identifier: GPL-3.0-or-later
// A browser that refuses to store the ranking: the end of the game says the
// save failed, in the words of the desktop games, and nothing else changes.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { answerName, kPlayOn, kRankingHead, kTitle, lines, playUntil, press, pressStart, untilDialog } from './player.mjs';
import { rankingFile, topTenRows } from './ranking_bytes.mjs';

const kStored = [
  [42, 'たろう'],
  [35, 'はなこ'],
  [-5, 'じろう'],
];
const kSaveFailed = 'ランキングファイルの保存に失敗しました。';

// Runs in the page before its own scripts: local storage reads as ever,
// and every write to it throws, as a full or forbidden storage does.
function refuseStorageWrites() {
  const real = window.localStorage;
  const refuse = () => {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
  Storage.prototype.setItem = refuse;
  const guarded = new Proxy(real, {
    get: (target, key) => {
      if (key === 'setItem') {
        return refuse;
      }
      const value = Reflect.get(target, key, target);
      return typeof value === 'function' ? value.bind(target) : value;
    },
    set: refuse,
    defineProperty: refuse,
    deleteProperty: refuse,
  });
  Object.defineProperty(window, 'localStorage', { get: () => guarded, configurable: true });
}

pageSuite('a ranking the browser will not store', 'test-site', (session) => {
  it('reports the failed save in the message dialog and leaves the stored ranking as it was', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      const stored = rankingFile(kStored);
      await game.open();
      await game.page.evaluate((bytes) => localStorage.setItem('RankingData.dat', bytes), stored.toString('latin1'));
      await game.page.evaluateOnNewDocument(refuseStorageWrites);
      await game.reload();
      await game.hooked();
      assert.deepEqual(await game.topTen(), topTenRows(kStored));

      const startedAt = await pressStart(game);
      const { points } = await playUntil(game, startedAt, 30_000, { pointsWanted: 1 });
      assert.ok(points >= 1 && points < 35, `${points} points`);
      await game.advance(startedAt + 60_050 - (await game.now()));
      const prompt = await untilDialog(game, 'name', 'name prompt');
      assert.equal(lines(prompt.text), '第 3 位です。\n名前を入力してください。');
      await answerName(game, 'ゆき');
      const table = await untilDialog(game, 'message', 'ranking table', (t) => t.startsWith(kRankingHead));
      assert.equal(lines(table.text).split('\n')[3], ` 3 位    ${('      ' + points).slice(-6)}    ゆき`);
      await press(game, '#dialog-ok');
      await untilDialog(game, 'yesno', 'continue question', (t) => t === kPlayOn);
      await press(game, '#dialog-yes');

      const failure = await untilDialog(game, 'message', 'save failure', (t) => t === kSaveFailed);
      assert.equal(failure.title, kTitle);
      assert.equal(await game.page.$eval('#message-dialog .text', (t) => t.textContent.trim()), kSaveFailed);
      assert.equal(await game.shown('#dialog-ok'), true);
      assert.equal(await game.shown('#dialog-yes'), false);
      assert.equal(await game.shown('#dialog-no'), false);
      const shownAt = await game.now();
      await game.advance(500);  // the game's time goes on behind it
      assert.equal(await game.now(), shownAt + 500);
      assert.equal((await game.dialog())?.text, kSaveFailed);
      await press(game, '#dialog-ok');

      // The new game's board reads the stored ranking again: the one before.
      await game.waitFor(() => window.kelvoraTest.dialog() === null, 'the dialogs to close');
      await game.untilPlaying();
      assert.deepEqual(await game.storedRanking(), stored);
      assert.deepEqual(await game.topTen(), topTenRows(kStored));
      assert.equal(await game.page.$eval('#time', (t) => t.value), '60');
      assert.equal(await game.page.$eval('#start', (s) => s.disabled), false);
      await game.advance(5000);
      assert.equal(await game.dialog(), null, 'another dialog after the failure');
    }),
  );
});
