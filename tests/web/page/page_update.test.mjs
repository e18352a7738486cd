// SPDX-License-Identifier: GPL-3.0-or-later
// A new version of the site published while a player has it open:
// reloading the only page of it gives the new version, whole; with another
// page of the old version open, the page says that the new one waits, and
// gives it once that page is closed.
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { it } from 'node:test';
import { kPatience, kTestTimeout, scratchFolder, SiteServer, siteFolder } from './harness.mjs';
import { pageSuite } from './game_page.mjs';

const kMarker = '/* the next version */';

// The shipped site in a folder of the test's own, served on its own port
// (an origin of its own, with no service worker of another test's).
async function servedCopy() {
  const folder = await scratchFolder('published');
  await fs.cp(siteFolder('site'), folder, { recursive: true });
  return { folder, server: await SiteServer.start(folder) };
}

// Publishes the next version over the old: a changed page and style sheet,
// then the worker that names them.
async function publishNext(folder) {
  const page = path.join(folder, 'index.html');
  const html = await fs.readFile(page, 'utf8');
  await fs.writeFile(page, html.replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="kelvora-next" content="1">'));
  await fs.appendFile(path.join(folder, 'kelvora.css'), `${kMarker}\n`);
  const worker = path.join(folder, 'sw.js');
  const script = await fs.readFile(worker, 'utf8');
  const next = script.replace(/const VERSION = '([0-9a-f]{16})';/, (_, old) => `const VERSION = '${old.split('').reverse().join('')}';`);
  assert.notEqual(next, script, 'no version in sw.js');
  await fs.writeFile(worker, next);
  // Dated a minute on, as a later publication is: the server answers a
  // browser's "changed since?" by the second, and the old version was
  // copied in within the same second.
  const later = new Date(Date.now() + 60_000);
  for (const file of [page, path.join(folder, 'kelvora.css'), worker]) {
    await fs.utimes(file, later, later);
  }
}

// Waits for `predicate` to hold in the page; fails naming `what`.
async function until(page, predicate, what) {
  try {
    await page.waitForFunction(predicate, { timeout: kPatience, polling: 50 });
  } catch (error) {
    throw new Error(`waiting for ${what}: ${error.message}`);
  }
}

// Waits until the page is controlled by its worker and playing.
function untilServed(page) {
  return until(page, () => navigator.serviceWorker.controller !== null && document.body?.dataset.state === 'playing',
    'the page to be served by its worker');
}

async function untilNext(page) {
  try {
    await until(page, () => document.querySelector('meta[name="kelvora-next"]') !== null && document.body?.dataset.state === 'playing',
      'the next version');
  } catch (error) {
    const workers = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return ['installing', 'waiting', 'active'].map((role) => `${role}: ${registration?.[role]?.state}`).join(', ');
    }).catch((reason) => String(reason));
    error.message += ` (workers ${workers})`;
    throw error;
  }
}

function untilNote(page) {
  return until(page, () => document.querySelector('#update-note').checkVisibility(), 'the note of a version waiting');
}

// What version a page shows: its page, its style sheet as its worker
// serves it, the site's caches, the note.
async function version(page) {
  return page.evaluate(async () => {
    const sheet = await (await fetch('kelvora.css')).text();
    return {
      page: document.querySelector('meta[name="kelvora-next"]') !== null,
      sheet: sheet.includes('/* the next version */'),
      caches: (await caches.keys()).length,
      note: document.querySelector('#update-note').checkVisibility(),
    };
  });
}

async function reloadUntilServed(page) {
  await page.reload({ waitUntil: 'load', timeout: kPatience });
  await untilServed(page);
}

pageSuite('a new version of the site', 'site', (session) => {
  it('comes whole with a reload of the only page of the old', { timeout: kTestTimeout }, async () => {
    const { folder, server } = await servedCopy();
    try {
      await session.withPage({}, async (game) => {
        await game.page.goto(server.url(), { waitUntil: 'load', timeout: kPatience });
        await untilServed(game.page);
        assert.deepEqual(await version(game.page), { page: false, sheet: false, caches: 1, note: false });

        await publishNext(folder);
        await game.page.reload({ waitUntil: 'load', timeout: kPatience });
        await untilNext(game.page);
        assert.deepEqual(await version(game.page), { page: true, sheet: true, caches: 1, note: false });
      });
    } finally {
      await server.stop();
    }
  });

  it('waits while another page of the old version is open, says so, and comes once it is closed', { timeout: kTestTimeout }, async () => {
    const { folder, server } = await servedCopy();
    try {
      await session.withPage({}, async (game) => {
        const other = await game.context.newPage();
        for (const page of [game.page, other]) {
          await page.goto(server.url(), { waitUntil: 'load', timeout: kPatience });
          await untilServed(page);
        }

        await publishNext(folder);
        await reloadUntilServed(game.page);
        await untilNote(game.page);
        assert.deepEqual(await version(game.page), { page: false, sheet: false, caches: 2, note: true });
        // The other page learns of it too.
        await untilNote(other);
        assert.deepEqual(await version(other), { page: false, sheet: false, caches: 2, note: true });

        await other.close();
        await game.page.reload({ waitUntil: 'load', timeout: kPatience });
        await untilNext(game.page);
        assert.deepEqual(await version(game.page), { page: true, sheet: true, caches: 1, note: false });
      });
    } finally {
      await server.stop();
    }
  });
});
