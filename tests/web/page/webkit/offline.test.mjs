// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped page in WebKit loads again without the network once it has
// been visited: its service worker serves every file from the cache.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { isRunning, kTestTimeout } from '../harness.mjs';
import { webkitSuite } from './webkit.mjs';

async function assertBoardPainted(game) {
  const shot = await game.pixels(await game.box('#board'));
  const fit = shot.box.width / 924;
  const seen = shot.at(475.5 * fit, 420.5 * fit);
  assert.ok(seen.every((c, i) => Math.abs(c - [192, 0, 0][i]) <= 6), `the Earth's disc shows ${seen}`);
}

webkitSuite('the shipped page offline', 'site', (session) => {
  it('loads and paints the board with its fonts after the server has gone', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      assert.equal(await game.page.evaluate(() => typeof window.kelvoraTest), 'undefined', 'the shipped page carries the test hook');
      await assertBoardPainted(game);
      assert.ok(await game.page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)), 'no active service worker');

      const pid = session.server.pid;
      await session.server.stop();
      assert.equal(isRunning(pid), false, 'the server still runs');

      await game.reload();
      assert.ok(await game.page.evaluate(() => navigator.serviceWorker.controller !== null), 'the page is not served by its worker');
      await assertBoardPainted(game);
      const faces = await game.page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].filter((face) => face.status === 'loaded').map((face) => face.family.replace(/"/g, ''));
      });
      for (const family of ['VL Gothic', 'Reggae One']) {
        assert.ok(faces.includes(family), `${family} not loaded offline: ${faces}`);
      }
      assert.equal(await game.page.evaluate(() => fetch('home/index.html').then((r) => r.status)), 200);
    }),
  );
});
