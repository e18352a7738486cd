// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the page in virtual time: "Start", sixty seconds of
// clicks, the end's dialogs answered through their controls while the game
// goes on behind them, and the ranking stored as the desktop games write it.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import {
  answerEnd,
  answerName,
  findLabel,
  kPlayOn,
  kRankingHead,
  kTitle,
  lines,
  playUntil,
  press,
  pressStart,
  untilDialog,
} from './player.mjs';
import { rankingFile } from './ranking_bytes.mjs';
import { onPage } from './layout.mjs';

const kGame = 60_000;

function timeColour(game) {
  return game.page.$eval('#time', (time) => getComputedStyle(time).color);
}

function edgeBoxes(labels) {
  return JSON.stringify([0, 1, 2, 3].map((i) => {
    const piece = findLabel(labels, 'Gas', i);
    return piece ? [piece.left, piece.top] : null;
  }));
}

// The Earth's fill colour for a net score, band by band.
function earthColour(score) {
  const bands = [
    [7, [192, 0, 0]],
    [16, [192, 64, 0]],
    [25, [128, 128, 0]],
    [34, [0, 128, 128]],
  ];
  return bands.find(([highest]) => score <= highest)?.[1] ?? [0, 0, 255];
}

// The disc's colour where nothing lies over it but the pieces behind it.
async function discColours(game) {
  const board = await game.box('#board');
  return Promise.all(
    [[475, 420], [600, 300]].map(async ([x, y]) => {
      const shot = await game.pixels(onPage(board, { left: x, top: y, width: 1, height: 1 }));
      return shot.at(0, 0);
    }),
  );
}

// The board waiting for "Start", as every new game's window opens.
async function assertWaiting(game) {
  assert.equal(await game.state(), 'playing');
  assert.equal(await game.page.$eval('#time', (t) => t.value), '60');
  assert.equal(await game.page.$eval('#start', (s) => s.disabled), false);
  const labels = await game.labels();
  assert.deepEqual([3, 5, 7].map((i) => findLabel(labels, 'Toku', i)?.caption ?? ''), ['', '', '']);
}

pageSuite('a whole game', 'test-site', (session) => {
  it('runs sixty seconds of clicks to the end, whose dialogs keep the game going behind them', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      await assertWaiting(game);
      const startedAt = await pressStart(game);
      const { points, clicks } = await playUntil(game, startedAt, kGame - 100);
      assert.ok(clicks.length >= 5, `only ${clicks.length} pieces came within reach: ${JSON.stringify(clicks)}`);
      const labels = await game.labels();
      assert.equal(findLabel(labels, 'Toku', 3)?.caption, String(points), 'the hits');
      assert.equal(findLabel(labels, 'Toku', 5)?.caption ?? '', '', 'no penalty');
      assert.equal(findLabel(labels, 'Toku', 7)?.caption, String(points), 'the net score');
      assert.equal(await game.page.$eval('#time', (t) => t.value), '1');
      assert.equal(await game.dialog(), null, 'a dialog before the end');
      // The disc's colour follows the net score.
      for (const seen of await discColours(game)) {
        const expected = earthColour(points);
        assert.ok(seen.every((c, i) => Math.abs(c - expected[i]) <= 6), `the disc shows ${seen} for ${points} points, not ${expected}`);
      }

      // The end comes at sixty seconds: the banner, a tip, the name prompt.
      await game.advance(200);
      const prompt = await untilDialog(game, 'name', 'name prompt');
      assert.equal(prompt.title, kTitle);
      assert.equal(lines(prompt.text), '第 1 位です。\n名前を入力してください。');
      assert.equal(await game.page.$eval('#name-dialog .title', (t) => t.textContent), kTitle);
      const ended = await game.labels();
      const banner = findLabel(ended, 'Toku', 11)?.caption;
      assert.equal(banner, points >= 35 ? '削減成功' : 'おわり');
      assert.ok(findLabel(ended, 'Toku', 8)?.caption?.length > 10, 'a tip shows');
      assert.equal(await game.page.$eval('#time', (t) => t.value), '0');

      // Behind the prompt the time blinks red and magenta every 200 ms and
      // the pieces go on popping out; virtual time moves as asked.
      const from = await game.now();
      const colours = [];
      const positions = new Set();
      for (let step = 0; step < 30; ++step) {
        await game.advance(200);
        colours.push(await timeColour(game));
        positions.add(edgeBoxes(await game.labels()));
      }
      assert.equal(await game.now(), from + 6000);
      assert.deepEqual(new Set(colours), new Set(['rgb(255, 0, 0)', 'rgb(255, 0, 255)']));
      for (let i = 1; i < colours.length; ++i) {
        assert.notEqual(colours[i], colours[i - 1], `the time did not blink at step ${i}: ${colours}`);
      }
      assert.ok(positions.size > 3, `the edge pieces stood still behind the prompt: ${[...positions]}`);
      // A minute more with the prompt open ends nothing twice.
      await game.advance(61_000);
      assert.equal((await game.dialog())?.kind, 'name');

      await answerName(game, 'たろう');
      const table = await untilDialog(game, 'message', 'ranking table', (t) => t.startsWith(kRankingHead));
      const rows = lines(table.text).split('\n');
      assert.equal(rows[0], kRankingHead);
      assert.equal(rows[1], ` 1 位    ${(' '.repeat(6) + ' ' + points).slice(-6)}    たろう`);
      assert.equal(rows[2], ` 2 位    ${'     0'}    `);
      assert.equal(rows[10], ` 10 位    ${'     0'}    `);
      await game.advance(1000);
      assert.equal(await game.storedRanking(), null, 'stored before the question was answered');
      await press(game, '#dialog-ok');
      const question = await untilDialog(game, 'yesno', 'continue question', (t) => t === kPlayOn);
      assert.equal(question.title, kTitle);
      assert.equal(await game.shown('#dialog-ok'), false);
      assert.equal(await game.shown('#dialog-yes'), true);
      assert.equal(await game.shown('#dialog-no'), true);
      await game.advance(1000);
      await press(game, '#dialog-yes');

      // "はい": the ranking is stored and the board waits for the next game.
      await game.waitFor(() => window.kelvoraTest.dialog() === null && !document.querySelector('#message-dialog').open, 'the dialogs to close');
      await game.untilPlaying();
      // The next game's window is shown once the save is done.
      await game.waitFor(() => document.querySelector('#start')?.disabled === false, 'the next game');
      assert.deepEqual(await game.storedRanking(), rankingFile([[points, 'たろう']]));
      await assertWaiting(game);
      assert.deepEqual((await game.topTen())[0], ['1 位', String(points), 'たろう']);
    }),
  );

  // Names as typed into the prompt, stored in the code page 932 bytes that
  // the desktop games write and read.
  const kNames = [
    { name: 'たろう', why: 'hiragana' },
    { name: '山田 花子', why: 'kanji and a space' },
    { name: 'ｶﾞｰﾙ,No.1', why: 'half-width katakana and a comma' },
    { name: '', why: 'no name' },
  ];
  for (const { name, why } of kNames) {
    it(`stores the ranking as the desktop games write it, with a name of ${why}`, { timeout: kTestTimeout }, () =>
      session.withPage({}, async (game) => {
        await game.open();
        await game.hooked();
        const startedAt = await pressStart(game);
        const { points } = await playUntil(game, startedAt, 30_000, { pointsWanted: 2 });
        assert.ok(points >= 2, `${points} points in 30 s`);
        await game.advance(startedAt + kGame + 50 - (await game.now()));
        await answerEnd(game, { name, playOn: true });
        await game.waitFor(() => localStorage.getItem('RankingData.dat') !== null, 'the stored ranking');
        assert.equal((await game.storedRanking()).toString('hex'), rankingFile([[points, name]]).toString('hex'));
        await game.untilPlaying();
        assert.deepEqual((await game.topTen())[0], ['1 位', String(points), name]);
      }),
    );
  }

  it('ends on "いいえ" with a way to start again', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      const startedAt = await pressStart(game);
      const { points } = await playUntil(game, startedAt, 20_000, { pointsWanted: 1 });
      await game.advance(startedAt + kGame + 50 - (await game.now()));
      await answerEnd(game, { name: 'じろう', playOn: false });
      await game.waitFor(() => document.body.dataset.state === 'ended', 'the ended state');
      assert.equal(await game.shown('#game'), false, 'the board still shows');
      assert.equal(await game.shown('#ended'), true);
      assert.equal(await game.shown('#restart'), true);
      assert.ok((await game.page.$eval('#ended', (e) => e.textContent.trim())).length > 0, 'no line in #ended');
      assert.deepEqual(await game.storedRanking(), rankingFile([[points, 'じろう']]));

      await game.page.click('#restart');
      await game.untilPlaying();
      assert.equal(await game.shown('#game'), true);
      assert.equal(await game.shown('#ended'), false);
      await game.hooked();
      await assertWaiting(game);
      assert.deepEqual((await game.topTen())[0], ['1 位', String(points), 'じろう']);
      // And the new game runs.
      await pressStart(game);
      await game.advance(1000);
      assert.equal(await game.page.$eval('#time', (t) => t.value), '59');
    }),
  );
});
