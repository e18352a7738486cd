// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking file carried between the page and the desktop games: saved
// as the stored bytes, loaded from a file the desktop games wrote, and a
// file that does not read refused with the stored ranking left alone.
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { it } from 'node:test';
import { kTestTimeout, scratchFolder } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { rankingFile, record, topTenRows } from './ranking_bytes.mjs';

// A ranking as a desktop game leaves it: negative scores, the extremes,
// Japanese names, an empty name, a name holding a comma.
const kDesktopEntries = [
  [32767, 'さいこう'],
  [42, 'たろう'],
  [35, 'はなこ'],
  [7, 'Ann, Bo'],
  [1, ''],
  [0, 'ゼロ'],
  [-3, 'はなこ'],
  [-5, 'じろう'],
  [-100, '山田'],
  [-32768, 'さいてい'],
];
const kDesktopFile = rankingFile(kDesktopEntries);

function nineRecordsOf(file) {
  return file.subarray(0, file.length - record(0, '').length);
}

// Files that do not read as a ranking.
const kBadFiles = [
  { what: 'a picture', bytes: Buffer.from('89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489', 'hex') },
  { what: 'a file whose tenth record ends inside its name', bytes: Buffer.concat([nineRecordsOf(rankingFile([[42, 'たろう']])), Buffer.from('0,"ab', 'latin1')]) },
  { what: 'a score beyond the 16-bit range', bytes: Buffer.concat([record(32768, 'たろう'), rankingFile([]).subarray(6)]) },
  { what: 'an empty file', bytes: Buffer.alloc(0) },
];

// Chooses a file in the page's file input, as a player picking it does.
async function upload(game, bytes, folderName) {
  const folder = await scratchFolder(folderName);
  const file = path.join(folder, 'RankingData.dat');
  await fs.writeFile(file, bytes);
  const input = await game.page.$('#ranking-file');
  await input.uploadFile(file);
}

// Counts the changes of the status line from now on.
async function watchStatus(game) {
  await game.page.evaluate(() => {
    window.statusChanges = 0;
    new MutationObserver(() => ++window.statusChanges).observe(document.querySelector('#ranking-status'), {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
}

async function loadDesktopFile(game, { throughTheLink = false } = {}) {
  if (throughTheLink) {
    // As a player does it: the link opens the browser's file chooser.
    const folder = await scratchFolder('chosen');
    const file = path.join(folder, 'RankingData.dat');
    await fs.writeFile(file, kDesktopFile);
    const [chooser] = await Promise.all([game.page.waitForFileChooser({ timeout: 60_000 }), game.page.click('#load-ranking')]);
    await chooser.accept([file]);
  } else {
    await upload(game, kDesktopFile, 'desktop');
  }
  await game.waitFor(
    (expected) => localStorage.getItem('RankingData.dat') === expected,
    'the file to be stored',
    kDesktopFile.toString('latin1'),
  );
  await game.waitFor(
    (first) => document.querySelector('#top-ten').rows[1]?.cells[2]?.textContent.trim() === first,
    'the table to show the file',
    kDesktopEntries[0][1],
  );
}

pageSuite('the ranking file', 'test-site', (session) => {
  it('builds its fixtures in the layout the desktop games write', () => {
    assert.equal(record(35, 'たろう').toString('hex'), '33352c2282bd82eb82a4220d0a');
    assert.equal(record(-3, 'はなこ').toString('hex'), '2d332c2282cd82c882b1220d0a');
    assert.equal(rankingFile([]).toString('latin1'), '0,""\r\n'.repeat(10));
  });

  it('loads a file the desktop games wrote, shows it, stores its bytes and saves them back', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      await loadDesktopFile(game, { throughTheLink: true });
      assert.deepEqual(await game.topTen(), topTenRows(kDesktopEntries));
      assert.deepEqual(await game.storedRanking(), kDesktopFile);
      assert.equal(await game.shown('#ranking-file'), false, 'the file input shows instead of its link');

      // Saved: a download named as the desktop games' file, byte for byte the stored ranking.
      const saved = await game.download(() => game.page.click('#save-ranking'));
      assert.equal(saved.name, 'RankingData.dat');
      assert.equal(saved.bytes.toString('hex'), kDesktopFile.toString('hex'));

      // Kept over a new visit.
      await game.reload();
      await game.hooked();
      assert.deepEqual(await game.topTen(), topTenRows(kDesktopEntries));
      const again = await game.download(() => game.page.click('#save-ranking'));
      assert.equal(again.name, 'RankingData.dat');
      assert.equal(again.bytes.toString('hex'), kDesktopFile.toString('hex'));
    }),
  );

  for (const bad of kBadFiles) {
    it(`refuses ${bad.what} and keeps the stored ranking`, { timeout: kTestTimeout }, () =>
      session.withPage({}, async (game) => {
        await game.open();
        await game.hooked();
        await loadDesktopFile(game);
        await watchStatus(game);
        await upload(game, bad.bytes, 'bad');
        // The line says why, in place of the good file's line.
        await game.waitFor(() => {
          const text = document.querySelector('#ranking-status').textContent.trim();
          return window.statusChanges > 0 && text !== '' && text !== 'ランキングを読み込みました。';
        }, 'a line in the ranking status');
        const status = await game.page.$eval('#ranking-status', (s) => s.textContent.trim());
        assert.equal(status, 'ランキングのファイルとして読めないため、読み込みませんでした。');
        assert.deepEqual(await game.storedRanking(), kDesktopFile);
        assert.deepEqual(await game.topTen(), topTenRows(kDesktopEntries));
        // The next good file still loads.
        const other = rankingFile([[9, 'つぎ']]);
        await upload(game, other, 'next');
        await game.waitFor(
          (expected) => localStorage.getItem('RankingData.dat') === expected,
          'the next file to be stored',
          other.toString('latin1'),
        );
        await game.waitFor(() => document.querySelector('#top-ten').rows[1]?.cells[2]?.textContent.trim() === 'つぎ', 'the table to show the next file');
        assert.deepEqual(await game.topTen(), topTenRows([[9, 'つぎ']]));
      }),
    );
  }
});
