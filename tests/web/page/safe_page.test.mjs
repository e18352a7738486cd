// SPDX-License-Identifier: GPL-3.0-or-later
// The site's pages under a content security policy that allows the site's
// own scripts, styles, faces and pictures and nothing else: nothing the
// page does in a whole game, through HP and through the ranking's links
// breaks it, the home page carries no inline style, and every file a visit
// asks for is there (the favicon too).
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { it } from 'node:test';
import { kPatience, kTestTimeout, scratchFolder } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { answerEnd, playUntil, pressStart } from './player.mjs';
import { rankingFile } from './ranking_bytes.mjs';

// What every page of the site must allow, and what it must not.
const kRequired = new Map([
  ['default-src', ["'none'"]],
  ['style-src', ["'self'"]],
]);
const kGamePage = new Map([...kRequired, ['script-src', ["'self'", "'wasm-unsafe-eval'"]]]);

// Runs in a page before its own scripts: every violation of its policy kept
// in window.policyViolations.
function recordViolations() {
  window.policyViolations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI} ${event.sourceFile}:${event.lineNumber}`);
  });
}

// The policy a page's meta element declares, directive by directive.
async function declaredPolicy(page) {
  const text = await page.$$eval('meta[http-equiv="Content-Security-Policy" i]', (metas) =>
    metas.map((meta) => meta.content),
  );
  assert.equal(text.length, 1, `${text.length} policies in ${page.url()}`);
  const policy = new Map();
  for (const part of text[0].split(';')) {
    const [name, ...sources] = part.trim().split(/\s+/);
    if (name) {
      policy.set(name, sources);
    }
  }
  return policy;
}

function assertPolicy(policy, expected, where) {
  for (const [name, sources] of expected) {
    assert.deepEqual(policy.get(name), sources, `${name} of ${where}`);
  }
  for (const [name, sources] of policy) {
    assert.ok(!sources.includes("'unsafe-inline'") && !sources.includes("'unsafe-eval'") && !sources.includes('*'),
      `${where} allows ${name} ${sources.join(' ')}`);
    assert.ok(sources.every((source) => source.startsWith("'")), `${where} names a host in ${name}: ${sources}`);
  }
}

// Watches a page's answers: every one of 400 or above is kept.
function watchFailures(page) {
  const failed = [];
  page.on('response', (response) => {
    if (response.status() >= 400) {
      failed.push(`${response.status()} ${response.url()}`);
    }
  });
  return failed;
}

async function violations(page) {
  return page.evaluate(() => window.policyViolations);
}

pageSuite('the site under its security policy', 'test-site', (session) => {
  it('sees a violation when one happens', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.page.evaluateOnNewDocument(recordViolations);
      await game.open();
      await game.hooked();
      await game.page.evaluate(() => document.body.setAttribute('style', 'color: red'));
      await game.waitFor(() => window.policyViolations.length > 0, 'the violation to be seen');
      assert.match((await violations(game.page))[0], /^style-src/);
      // Firefox also reports it as an error of the page: the one made here.
      const others = game.errors.filter((error) => !/Content-Security-Policy/.test(error));
      assert.deepEqual(others, []);
      game.errors.length = 0;
    }),
  );

  it('plays a whole game, saves and loads the ranking and opens HP without a violation or a missing file', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      const failed = watchFailures(game.page);
      await game.page.evaluateOnNewDocument(recordViolations);
      await game.open();
      await game.hooked();
      assertPolicy(await declaredPolicy(game.page), kGamePage, 'the game page');

      const startedAt = await pressStart(game);
      await playUntil(game, startedAt, 60_050, { pointsWanted: 3 });
      await answerEnd(game, { name: 'あんぜん', playOn: true });
      await game.waitFor(() => window.kelvoraTest.dialog() === null, 'the dialogs to close');
      await game.untilPlaying();

      const folder = await scratchFolder('policy');
      const saved = await game.download(() => game.page.click('#save-ranking'));
      assert.ok(saved.bytes.length > 0, 'nothing saved');
      const file = path.join(folder, 'chosen.dat');
      await fs.writeFile(file, rankingFile([[12, 'よみこみ']]));
      const [chooser] = await Promise.all([game.page.waitForFileChooser({ timeout: kPatience }), game.page.click('#load-ranking')]);
      await chooser.accept([file]);
      await game.waitFor(() => document.querySelector('#top-ten').rows[1]?.cells[2]?.textContent.trim() === 'よみこみ', 'the loaded file in the table');

      const opened = game.context.waitForTarget((target) => target.url().endsWith('/home/index.html'), { timeout: kPatience });
      await game.page.click('#hp');
      const home = await (await opened).page();
      await home.waitForFunction(() => document.readyState === 'complete', { timeout: kPatience });
      await home.close();

      assert.deepEqual(await violations(game.page), []);
      assert.deepEqual(failed, []);
    }),
  );

  it('shows the home page from its own style sheet, under a policy of its own', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      const failed = watchFailures(game.page);
      await game.page.evaluateOnNewDocument(recordViolations);
      await game.page.goto(session.server.url('home/index.html'), { waitUntil: 'load', timeout: kPatience });
      assertPolicy(await declaredPolicy(game.page), kRequired, 'the home page');
      const inline = await game.page.$$eval('[style], style', (elements) => elements.map((e) => e.outerHTML.slice(0, 80)));
      assert.deepEqual(inline, []);
      // Styled: the sheet applied, the Earth's colours shown.
      const swatches = await game.page.$$eval('.swatch', (elements) => elements.map((e) => getComputedStyle(e).backgroundColor));
      assert.deepEqual(swatches, ['rgb(192, 0, 0)', 'rgb(192, 64, 0)', 'rgb(128, 128, 0)', 'rgb(0, 128, 128)', 'rgb(0, 0, 255)']);
      assert.deepEqual(await violations(game.page), []);
      assert.deepEqual(failed, []);
    }),
  );

  it('has a favicon at the site\'s root', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      await game.open();
      const answer = await game.page.evaluate(async () => {
        const response = await fetch('favicon.ico', { cache: 'no-store' });
        const bytes = new Uint8Array(await response.arrayBuffer());
        return { status: response.status, type: response.headers.get('content-type'), head: [...bytes.slice(0, 4)] };
      });
      assert.deepEqual(answer, { status: 200, type: 'image/vnd.microsoft.icon', head: [0, 0, 1, 0] });
    }),
  );
});

pageSuite('the shipped site under its security policy', 'site', (session) => {
  it('loads and paints without a violation', { timeout: kTestTimeout }, () =>
    session.withPage({}, async (game) => {
      const failed = watchFailures(game.page);
      await game.page.evaluateOnNewDocument(recordViolations);
      await game.open();
      assertPolicy(await declaredPolicy(game.page), kGamePage, 'the shipped game page');
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      assert.deepEqual(await violations(game.page), []);
      assert.deepEqual(failed, []);
    }),
  );
});
