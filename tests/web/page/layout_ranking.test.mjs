// SPDX-License-Identifier: GPL-3.0-or-later
// The top ten on the page: beside the board where the window is wide
// enough, below it otherwise, in view without scrolling on a desktop
// screen and an upright tablet, however long the names; and the ranking's
// links in the keyboard's round of the board.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { kBoard } from './layout.mjs';
import { rankingFile, shiftJis, topTenRows } from './ranking_bytes.mjs';

// Windows and where the table goes in each; `inView`: the board, its links
// and the whole table seen without scrolling.
const kWindows = [
  { what: 'a 1280 x 1024 screen', viewport: { width: 1280, height: 1024 }, layout: 'beside', inView: true },
  { what: 'a 1280 x 1024 screen less a browser\'s bars', viewport: { width: 1280, height: 890 }, layout: 'beside', inView: true },
  { what: 'an upright tablet', viewport: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, layout: 'below', inView: true },
  { what: 'a wide screen', viewport: { width: 1920, height: 1080 }, layout: 'beside', inView: true },
  { what: 'a small laptop', viewport: { width: 1024, height: 600 }, layout: 'below', inView: false },
];

// Rankings the table shows: short names, and names as long as the prompt takes.
const kLong = 'じゅげむじゅげむごこうのすりきれ'.repeat(63).slice(0, 1000);
const kRankings = [
  { what: 'short names', entries: [[42, 'たろう'], [35, 'はなこ'], [7, 'Ann, Bo']] },
  { what: 'names of 1,000 characters', entries: Array.from({ length: 10 }, (_, i) => [100 - i, `${i}${kLong}`.slice(0, 1000)]) },
];

async function boxes(game) {
  return game.page.evaluate(() => {
    const of = (selector) => {
      const r = document.querySelector(selector).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const root = document.documentElement;
    return {
      board: of('#board'),
      links: of('#ranking-links'),
      ranking: of('#ranking'),
      table: of('#top-ten'),
      view: { width: root.clientWidth, height: window.innerHeight },
      scroll: { width: root.scrollWidth, height: root.scrollHeight },
      layout: document.querySelector('#stage').dataset.layout,
    };
  });
}

function within(box, view) {
  return box.left >= -0.5 && box.top >= -0.5 && box.right <= view.width + 0.5 && box.bottom <= view.height + 0.5;
}

// The file of rankingFile(), the code page's bytes looked up once a
// character: a thousand-character name costs seconds the other way.
const kBytesOf = new Map();
function fileOf(entries) {
  const encoded = (text) => Buffer.concat([...text].map((character) => {
    if (!kBytesOf.has(character)) {
      kBytesOf.set(character, shiftJis(character));
    }
    return kBytesOf.get(character);
  }));
  const slots = [...entries, ...Array.from({ length: 10 - entries.length }, () => [0, ''])];
  const file = Buffer.concat(slots.map(([score, name]) =>
    Buffer.concat([Buffer.from(`${score},"`, 'latin1'), encoded(name), Buffer.from('"\r\n', 'latin1')])));
  assert.ok(entries.some(([, name]) => name.length > 20) || file.equals(rankingFile(entries)));
  return file;
}

async function storeRanking(game, entries) {
  await game.page.evaluate((bytes) => localStorage.setItem('RankingData.dat', bytes), fileOf(entries).toString('latin1'));
  await game.reload();
  await game.hooked();
}

pageSuite('the top ten on the page', 'test-site', (session) => {
  for (const window of kWindows) {
    for (const ranking of kRankings) {
      it(`goes ${window.layout} the board on ${window.what}, with ${ranking.what}`, { timeout: kTestTimeout }, () =>
        session.withPage(window.viewport, async (game) => {
          await game.open();
          await storeRanking(game, ranking.entries);
          assert.deepEqual(await game.topTen(), topTenRows(ranking.entries));
          const seen = await boxes(game);
          const report = JSON.stringify(seen);
          assert.equal(seen.layout, window.layout);
          // The board as large as the window allows: full size where it fits.
          const scale = seen.board.width / kBoard.width;
          assert.ok(scale > 0.75 && scale <= 1 + 1e-9, `the board at ${scale}: ${report}`);
          if (window.layout === 'beside') {
            assert.ok(seen.ranking.left >= seen.board.right + 8, `the table overlaps the board: ${report}`);
            assert.ok(seen.ranking.top < seen.board.bottom && seen.ranking.bottom > seen.board.top, `the table is not beside the board: ${report}`);
          } else {
            assert.ok(seen.ranking.top >= seen.links.bottom - 0.5, `the table is not below the links: ${report}`);
          }
          // Board and table centred together across the window.
          const left = Math.min(seen.board.left, seen.ranking.left);
          const right = seen.view.width - Math.max(seen.board.right, seen.ranking.right);
          assert.ok(Math.abs(left - right) <= 1.5, `${left} px free on the left, ${right} on the right: ${report}`);
          // Never wider than the window, whatever the names.
          assert.ok(seen.scroll.width <= seen.view.width, `the page scrolls sideways: ${report}`);
          assert.ok(seen.table.width <= seen.ranking.width + 0.5, `the table is wider than its place: ${report}`);
          for (const part of ['board', 'links']) {
            assert.ok(within(seen[part], seen.view), `the ${part} out of view: ${report}`);
          }
          if (window.inView) {
            assert.ok(within(seen.ranking, seen.view), `the table out of view: ${report}`);
            assert.ok(seen.scroll.height <= seen.view.height, `the page scrolls: ${report}`);
          }
          // A name cut at the table's edge is there whole in its title.
          const names = await game.page.$$eval('#top-ten tbody tr', (rows) =>
            rows.map((row) => ({ text: row.cells[2].textContent, title: row.cells[2].title })),
          );
          ranking.entries.forEach(([, name], i) => {
            assert.equal(names[i].text, name);
            assert.equal(names[i].title, name);
          });
        }),
      );
    }
  }

  it('moves the table below the board when the window narrows, and back', { timeout: kTestTimeout }, () =>
    session.withPage({ width: 1280, height: 800 }, async (game) => {
      await game.open();
      await game.hooked();
      assert.equal((await boxes(game)).layout, 'beside');
      await game.page.setViewport({ width: 1000, height: 800 });
      await game.waitFor(() => document.querySelector('#stage').dataset.layout === 'below', 'the table to go below');
      await game.page.setViewport({ width: 1280, height: 800 });
      await game.waitFor(() => document.querySelector('#stage').dataset.layout === 'beside', 'the table to come back');
      await game.advance(30);
      const seen = await boxes(game);
      assert.ok(Math.abs(seen.board.width - kBoard.width) < 1, JSON.stringify(seen));
    }),
  );
});

pageSuite('the ranking\'s links from the keyboard', 'test-site', (session) => {
  it('come after the board\'s controls in the round of Tab, and save on Enter', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      await game.page.focus('#time');
      const focused = () => game.page.evaluate(() => document.activeElement?.id ?? '');
      const round = async (key, count) => {
        const ids = [];
        for (let i = 0; i < count; ++i) {
          await game.page.keyboard.press(key);
          await game.advance(0);
          ids.push(await focused());
        }
        return ids;
      };
      // The board waiting for "Start": the time box and every button take the focus.
      assert.deepEqual(await round('Tab', 7), ['start', 'reset', 'hp', 'save-ranking', 'load-ranking', 'time', 'start']);
      await game.page.keyboard.down('Shift');
      try {
        assert.deepEqual(await round('Tab', 7), ['time', 'load-ranking', 'save-ranking', 'hp', 'reset', 'start', 'time']);
      } finally {
        await game.page.keyboard.up('Shift');
      }

      await game.page.focus('#hp');
      await round('Tab', 1);
      assert.equal(await focused(), 'save-ranking');
      const saved = await game.download(() => game.page.keyboard.press('Enter'));
      assert.equal(saved.name, 'RankingData.dat');
      assert.equal(saved.bytes.toString('latin1'), '0,""\r\n'.repeat(10));
    }),
  );
});
