// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game in WebKit in virtual time, its end's three dialogs answered
// through their controls, the ranking stored as the desktop games write it
// and saved through the link; and a desktop game's file loaded through the
// page's file input.
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { it } from 'node:test';
import { By } from 'selenium-webdriver';
import { kTestTimeout, scratchFolder } from '../harness.mjs';
import { answerEnd, findLabel, kPlayOn, kRankingHead, kTitle, lines, playUntil, pressStart } from '../player.mjs';
import { rankingFile, topTenRows } from '../ranking_bytes.mjs';
import { webkitSuite } from './webkit.mjs';

const kGame = 60_000;

// A ranking as a desktop game leaves it, Japanese names and negative scores included.
const kDesktopEntries = [
  [120, 'さいこう'],
  [35, 'はなこ'],
  [7, 'Ann, Bo'],
  [-3, '山田'],
];

webkitSuite('a whole game', 'test-site', (session) => {
  it('plays sixty seconds to the end, answers its dialogs, stores the ranking and saves it', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      const startedAt = await pressStart(game);
      const { points, clicks } = await playUntil(game, startedAt, kGame - 100);
      assert.ok(clicks.length >= 5, `only ${clicks.length} pieces came within reach: ${JSON.stringify(clicks)}`);
      const labels = await game.labels();
      assert.equal(findLabel(labels, 'Toku', 3)?.caption, String(points), 'the hits');
      assert.equal(findLabel(labels, 'Toku', 7)?.caption, String(points), 'the net score');
      assert.equal(await game.page.$eval('#time', (t) => t.value), '1');
      assert.equal(await game.dialog(), null, 'a dialog before the end');

      await game.advance(200);
      const { prompt, table, question } = await answerEnd(game, { name: 'たろう', playOn: true });
      assert.equal(prompt.title, kTitle);
      assert.equal(lines(prompt.text), '第 1 位です。\n名前を入力してください。');
      const rows = lines(table.text).split('\n');
      assert.equal(rows[0], kRankingHead);
      assert.equal(rows[1], ` 1 位    ${('      ' + points).slice(-6)}    たろう`);
      assert.equal(question.text, kPlayOn);

      await game.waitFor(() => window.kelvoraTest.dialog() === null, 'the dialogs to close');
      await game.untilPlaying();
      // The next game's window is shown once the save is done.
      await game.waitFor(() => document.querySelector('#start')?.disabled === false, 'the next game');
      const stored = rankingFile([[points, 'たろう']]);
      assert.equal((await game.storedRanking()).toString('hex'), stored.toString('hex'));
      assert.deepEqual((await game.topTen())[0], ['1 位', String(points), 'たろう']);

      const saved = await game.download(() => game.page.click('#save-ranking'));
      assert.equal(saved.name, 'RankingData.dat');
      assert.equal(saved.bytes.toString('hex'), stored.toString('hex'));
    }),
  );

  it("loads a desktop game's file through the page's file input", { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      const bytes = rankingFile(kDesktopEntries);
      const folder = await scratchFolder('chosen');
      const file = path.join(folder, 'RankingData.dat');
      await fs.writeFile(file, bytes);
      // The link opens GTK's file chooser, which the driver cannot answer:
      // the file goes to the input the link stands for.
      await game.driver.findElement(By.css('#ranking-file')).sendKeys(file);
      await game.waitFor(
        (expected) => localStorage.getItem('RankingData.dat') === expected,
        'the file to be stored',
        bytes.toString('latin1'),
      );
      await game.waitFor(
        (first) => document.querySelector('#top-ten').rows[1]?.cells[2]?.textContent.trim() === first,
        'the table to show the file',
        kDesktopEntries[0][1],
      );
      assert.deepEqual(await game.topTen(), topTenRows(kDesktopEntries));
      // The status line is blank a moment before it speaks, so that the same
      // line said twice is seen twice.
      await game.waitFor(
        (line) => document.querySelector('#ranking-status').textContent.trim() === line,
        'the status line',
        'ランキングを読み込みました。',
      );
    }),
  );
});
