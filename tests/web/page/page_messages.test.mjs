// SPDX-License-Identifier: GPL-3.0-or-later
// What the page tells the player when something is wrong: a game that
// cannot run says so in place of the board, a browser that keeps nothing
// is named at the start, and a ranking file refused a second time is
// refused visibly again.
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { it } from 'node:test';
import { kTestTimeout, scratchFolder, SiteServer, siteFolder } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { rankingFile } from './ranking_bytes.mjs';

const kCannotLoad = 'ゲームを読み込めませんでした。ネットワークをたしかめて、ページを読み込み直してください。';
const kNoWebAssembly = 'このブラウザーでは、このゲームを動かせません。WebAssembly が使える新しいブラウザーで開いてください。';
const kNotKept = 'このブラウザーには保存できないため、得点はランキングに残りません。';
const kNotARankingFile = 'ランキングのファイルとして読めないため、読み込みませんでした。';

// The shipped site copied to a folder of the test's own, changed by `change(folder)`.
async function brokenSite(change) {
  const folder = await scratchFolder('broken-site');
  await fs.cp(siteFolder('site'), folder, { recursive: true });
  await change(folder);
  return folder;
}

// Ways the game cannot start: where the page is served from, what runs
// before its own scripts, what it must say, and the page errors that come
// with it (the module's own abort).
const kFailures = [
  {
    what: 'a browser without WebAssembly',
    before: () => {
      delete window.WebAssembly;
    },
    says: kNoWebAssembly,
  },
  {
    what: 'the module\'s script missing',
    site: (folder) => fs.rm(path.join(folder, 'kelvora.js')),
    says: kCannotLoad,
  },
  {
    what: 'the module\'s WebAssembly missing',
    site: (folder) => fs.rm(path.join(folder, 'kelvora.wasm')),
    says: kCannotLoad,
    aborts: true,
  },
  {
    what: 'the module\'s WebAssembly broken',
    site: (folder) => fs.writeFile(path.join(folder, 'kelvora.wasm'), Buffer.from('not a module')),
    says: kCannotLoad,
    aborts: true,
  },
];

// Browsers that refuse to keep anything, set up before the page's own scripts.
const kRefusals = [
  {
    what: 'every write throws',
    before: () => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
  },
  {
    what: 'storage is switched off',
    before: () => {
      Object.defineProperty(window, 'localStorage', {
        get: () => {
          throw new DOMException('Access is denied for this document.', 'SecurityError');
        },
        configurable: true,
      });
    },
  },
];

// Whether an element is shown and lies wholly inside the viewport.
function inView(game, selector) {
  return game.page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return element.checkVisibility() && box.width > 0 && box.top >= 0 && box.bottom <= window.innerHeight &&
      box.left >= 0 && box.right <= document.documentElement.clientWidth;
  });
}

pageSuite('a game that cannot run', 'test-site', (session) => {
  for (const failure of kFailures) {
    it(`says so in the page's language: ${failure.what}`, { timeout: kTestTimeout }, async () => {
      const server = failure.site ? await SiteServer.start(await brokenSite(failure.site)) : session.server;
      try {
        await session.withPage({}, async (game) => {
          if (failure.before) {
            await game.page.evaluateOnNewDocument(failure.before);
          }
          await game.page.goto(server.url(), { waitUntil: 'load' });
          await game.waitFor(() => document.body.dataset.state === 'failed', 'the page to give up');
          assert.equal(await game.page.$eval('#page-message', (line) => line.textContent), failure.says);
          assert.equal(await inView(game, '#page-message'), true, 'the message is not in view');
          for (const gone of ['#board', '#ranking-links', '#top-ten']) {
            assert.equal(await game.shown(gone), false, `${gone} still shown`);
          }
          assert.equal(await game.page.evaluate(() => document.documentElement.lang), 'ja');
          // The module's own abort is the one error the page may throw.
          const unexpected = game.errors.filter((error) => !(failure.aborts && /Aborted\(/.test(error)));
          assert.deepEqual(unexpected, []);
          game.errors.length = 0;
        });
      } finally {
        if (server !== session.server) {
          await server.stop();
        }
      }
    });
  }
});

pageSuite('a browser that keeps nothing', 'test-site', (session) => {
  for (const refusal of kRefusals) {
    it(`says at the start that scores will not be kept when ${refusal.what}`, { timeout: kTestTimeout }, () =>
      session.withPage({}, async (game) => {
        await game.page.evaluateOnNewDocument(refusal.before);
        await game.open();
        await game.hooked();
        assert.equal(await game.page.$eval('#storage-note', (note) => note.textContent), kNotKept);
        assert.equal(await inView(game, '#storage-note'), true, 'the note is not in view');
        assert.equal(await inView(game, '#board'), true, 'the note pushed the board out of view');
      }),
    );
  }

  it('says nothing of the kind where the browser keeps the ranking, and leaves nothing behind', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      assert.equal(await game.shown('#storage-note'), false);
      assert.deepEqual(await game.page.evaluate(() => Object.keys(localStorage)), []);
    }),
  );
});

pageSuite('a ranking file refused twice', 'test-site', (session) => {
  it('is refused visibly the second time too', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      await game.hooked();
      const folder = await scratchFolder('refused');
      const file = path.join(folder, 'RankingData.dat');
      await fs.writeFile(file, rankingFile([[5, 'みじかい']]).subarray(0, 20));
      await game.page.evaluate(() => {
        window.statusTexts = [];
        const line = document.querySelector('#ranking-status');
        new MutationObserver(() => window.statusTexts.push(line.textContent)).observe(line, {
          childList: true,
          characterData: true,
          subtree: true,
        });
      });
      const input = await game.page.$('#ranking-file');
      for (const time of [1, 2]) {
        await game.page.evaluate(() => window.statusTexts.splice(0));
        await input.uploadFile(file);
        await game.waitFor(
          (expected) => window.statusTexts.includes(expected),
          `the refusal, time ${time}`,
          kNotARankingFile,
        );
        // The second time blank first, then the refusal: a change the player sees.
        const texts = await game.page.evaluate(() => window.statusTexts);
        assert.deepEqual(texts, time === 1 ? [kNotARankingFile] : ['', kNotARankingFile], `time ${time}: ${JSON.stringify(texts)}`);
      }
      assert.equal(await game.page.$eval('#ranking-status', (line) => line.textContent), kNotARankingFile);
      assert.equal(await inView(game, '#ranking-status'), true);
    }),
  );
});
