// SPDX-License-Identifier: GPL-3.0-or-later
// Several tabs of the game on one ranking: games ending together keep every
// player's entry, each tab shows the others' at once, and a stored value the
// page cannot read whole is never thrown away unread.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { GamePage, kDesktop, pageSuite } from './game_page.mjs';
import { answerName, kPlayOn, kRankingHead, press, pressStart, playUntil, untilDialog } from './player.mjs';
import { rankingFile, shiftJis, topTenRows } from './ranking_bytes.mjs';

const kUnreadableKey = 'RankingData.dat (unreadable)';

// Runs `body` on `count` pages of the test site in one browser context, as
// a player's browser holds its tabs and windows: one local storage, one set
// of locks. Each is a window of its own, so that every game runs.
async function withTabs(session, count, body) {
  const browser = session.browser.browser;
  const context = await browser.createBrowserContext();
  const tabs = [];
  try {
    for (let i = 0; i < count; ++i) {
      // A window of its own: a tab behind another of its window is hidden,
      // and a hidden game holds its round.
      const page = await context.newPage({ type: 'window' });
      await page.setViewport(kDesktop);
      tabs.push(new GamePage(session.server, context, page));
    }
    for (const tab of tabs) {
      await tab.open();
      await tab.hooked();
    }
    await body(tabs);
    for (const tab of tabs) {
      assert.deepEqual(tab.errors, [], 'a tab threw');
    }
  } catch (error) {
    for (const [i, tab] of tabs.entries()) {
      error.message += `\n--- tab ${i + 1} ---\n${await tab.report()}`;
    }
    throw error;
  } finally {
    await context.close().catch(() => {});
  }
}

// Plays the tab's game from `startedAt` to a second before its end, scoring
// at least `wanted` points by the game's own count (a click the player aims
// at a piece may miss it). The game's net score.
async function playForPoints(tab, startedAt, wanted) {
  let score = 0;
  for (let until = 10_000; until <= 59_000; until += 7_000) {
    await playUntil(tab, startedAt, Math.min(until, 59_000), { pointsWanted: score < wanted ? 1 : 0 });
    score = Number((await tab.caption('Toku', 7)) || 0);
  }
  await playUntil(tab, startedAt, 59_000, { pointsWanted: 0 });
  score = Number((await tab.caption('Toku', 7)) || 0);
  assert.ok(score >= wanted, `${score} points`);
  return score;
}

// Waits for the tab's next game: its window is shown anew once the end's
// save is done, which may first have waited for another tab's lock.
async function untilNextGame(tab) {
  await tab.waitFor(() => window.kelvoraTest.dialog() === null, 'the dialogs to close');
  await tab.waitFor(() => document.querySelector('#start')?.disabled === false, 'the next game');
}

// The names in the tab's top-ten table, best first, empty slots left out.
async function namesShown(tab) {
  return (await tab.topTen()).map((row) => row[2]).filter((name) => name !== '');
}

pageSuite('tabs sharing one ranking', 'test-site', (session) => {
  it('keeps every name of three tabs whose games end together, and shows them in every tab', { timeout: kTestTimeout }, () =>
    withTabs(session, 3, async (tabs) => {
      const names = ['いち', 'にい', 'さん'];
      // Each tab plays its game to a second before its end, a point or more each.
      const ends = [];
      for (const [i, tab] of tabs.entries()) {
        const startedAt = await pressStart(tab);
        await playForPoints(tab, startedAt, 1);
        ends.push(startedAt + 60_050);
      }
      // Every game ends, and every player enters a name and reads the table.
      for (const [i, tab] of tabs.entries()) {
        await tab.advance(ends[i] - (await tab.now()));
        await untilDialog(tab, 'name', 'name prompt');
        await answerName(tab, names[i]);
        await untilDialog(tab, 'message', 'ranking table', (t) => t.startsWith(kRankingHead));
        await press(tab, '#dialog-ok');
        await untilDialog(tab, 'yesno', 'continue question', (t) => t === kPlayOn);
      }
      // All three play on at once: their saves meet.
      await Promise.all(tabs.map((tab) => tab.page.click('#dialog-yes')));
      for (const tab of tabs) {
        await untilNextGame(tab);
      }

      const stored = (await tabs[0].storedRanking()).toString('latin1');
      for (const name of names) {
        assert.ok(stored.includes(shiftJis(name).toString('latin1')), `${name} is stored`);
      }
      for (const [i, tab] of tabs.entries()) {
        await tab.waitFor(
          (names) => {
            const shown = [...document.querySelectorAll('#top-ten tr')].map((row) => row.cells[2]?.textContent.trim());
            return names.every((name) => shown.includes(name));
          },
          `tab ${i + 1}'s table to list every name`,
          names,
        );
        assert.deepEqual((await namesShown(tab)).sort(), [...names].sort());
      }
    }),
  );

  it('shows another tab\'s save at once and ranks the next game among its entries', { timeout: kTestTimeout }, () =>
    withTabs(session, 2, async ([first, second]) => {
      const entries = [[30, 'ほか'], [20, 'べつ']];
      await first.page.evaluate((bytes) => localStorage.setItem('RankingData.dat', bytes), rankingFile(entries).toString('latin1'));
      // The storage event reaches the other tab, which reads the ranking anew.
      await second.waitFor(() => document.querySelector('#top-ten tbody tr td:nth-child(3)')?.textContent.trim() === 'ほか',
        'the other tab\'s entries in the table');
      assert.deepEqual(await second.topTen(), topTenRows(entries));
      // Its next game is ranked among them: a score under 20 is announced third.
      const startedAt = await pressStart(second);
      const score = await playForPoints(second, startedAt, 1);
      await second.advance(startedAt + 60_050 - (await second.now()));
      const prompt = await untilDialog(second, 'name', 'name prompt');
      const place = 1 + entries.filter(([stored]) => stored > score).length;
      assert.ok(prompt.text.startsWith(`第 ${place} 位です。`), `${score} points: ${prompt.text}`);
      assert.ok(score >= 20 || place === 3);
    }),
  );

  it('reads a stored value with a character the page never writes as far as it goes, and keeps it before a save', { timeout: kTestTimeout }, () =>
    withTabs(session, 1, async ([tab]) => {
      const entries = [[42, 'たろう'], [35, 'はなこ'], [3, 'じろう']];
      // Ten good records and a stray character after them, from a hand edit.
      const odd = rankingFile(entries).toString('latin1') + '\u3042';
      await tab.page.evaluate((value) => localStorage.setItem('RankingData.dat', value), odd);
      await tab.reload();
      await tab.hooked();
      assert.deepEqual(await tab.topTen(), topTenRows(entries));

      const startedAt = await pressStart(tab);
      const score = await playForPoints(tab, startedAt, 1);
      await tab.advance(startedAt + 60_050 - (await tab.now()));
      await untilDialog(tab, 'name', 'name prompt');
      await answerName(tab, 'ゆき');
      await untilDialog(tab, 'message', 'ranking table', (t) => t.startsWith(kRankingHead));
      await press(tab, '#dialog-ok');
      await untilDialog(tab, 'yesno', 'continue question', (t) => t === kPlayOn);
      await press(tab, '#dialog-yes');
      await untilNextGame(tab);

      // The saved ranking keeps the three and the new entry, which wins a
      // tie; the odd value is kept whole.
      const place = entries.findIndex(([stored]) => stored <= score);
      const expected = [...entries];
      expected.splice(place < 0 ? entries.length : place, 0, [score, 'ゆき']);
      const stored = await tab.storedRanking();
      assert.deepEqual(stored, rankingFile(expected),
        `stored ${JSON.stringify(stored?.toString('latin1'))} after ${score} points`);
      assert.equal(await tab.page.evaluate((key) => localStorage.getItem(key), kUnreadableKey), odd);
    }),
  );
});
