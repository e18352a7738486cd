// SPDX-License-Identifier: GPL-3.0-or-later
// A name typed through an input method: the Enter that takes a candidate
// ends the composition and leaves the prompt open; the next Enter answers
// it with the name as composed. Driven through Chromium's own input method
// input (the DevTools protocol), which no other engine's route has.
import assert from 'node:assert/strict';
import { it } from 'node:test';
import { kTestTimeout } from './harness.mjs';
import { pageSuite } from './game_page.mjs';
import { kRankingHead, lines, playUntil, pressStart, untilDialog } from './player.mjs';

const kName = 'やまだ';

// The Enter key as the protocol sends it: its key code as the platform
// reports it, 229 while an input method has the key.
function enter(type, keyCode) {
  return { type, key: 'Enter', code: 'Enter', windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
}

// How an engine orders the Enter that takes a candidate: inside the
// composition (Chromium, Firefox), or just after its end with the input
// method's key code (WebKit on macOS).
const kEndings = [
  {
    what: 'inside the composition',
    async end(cdp) {
      await cdp.send('Input.dispatchKeyEvent', enter('rawKeyDown', 13));
      await cdp.send('Input.insertText', { text: kName });
      await cdp.send('Input.dispatchKeyEvent', enter('keyUp', 13));
    },
    composing: true,
  },
  {
    what: 'just after the composition ends, as key 229',
    async end(cdp) {
      await cdp.send('Input.insertText', { text: kName });
      await cdp.send('Input.dispatchKeyEvent', enter('rawKeyDown', 229));
      await cdp.send('Input.dispatchKeyEvent', enter('keyUp', 229));
    },
    composing: false,
  },
];

// Keeps the Enter keys the name box sees.
function watchEnters() {
  window.entersSeen = [];
  document.querySelector('#name-input').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      window.entersSeen.push({ composing: event.isComposing, keyCode: event.keyCode });
    }
  }, { capture: true });
}

pageSuite('a name composed through an input method', 'test-site', (session) => {
  for (const ending of kEndings) {
    it(`keeps the prompt open for the Enter that takes a candidate ${ending.what}`, { timeout: kTestTimeout }, async () => {
      await session.withPage({}, async (game) => {
        await game.open();
        await game.hooked();
        const startedAt = await pressStart(game);
        await playUntil(game, startedAt, 60_050, { pointsWanted: 1 });
        await untilDialog(game, 'name', 'name prompt');
        await game.page.focus('#name-input');
        await game.page.evaluate(watchEnters);

        const cdp = await game.page.createCDPSession();
        try {
          // The reading typed, then its candidate shown, then taken.
          await cdp.send('Input.imeSetComposition', { text: 'やまだ', selectionStart: 3, selectionEnd: 3 });
          await cdp.send('Input.imeSetComposition', { text: kName, selectionStart: 0, selectionEnd: 3 });
          await ending.end(cdp);
        } finally {
          await cdp.detach().catch(() => {});
        }
        // The page has had its turns for the key.
        await game.advance(0);
        await game.advance(100);
        const seen = await game.page.evaluate(() => window.entersSeen);
        assert.equal(seen.length, 1, `Enter keys seen: ${JSON.stringify(seen)}`);
        assert.equal(seen[0].composing, ending.composing, `the Enter seen: ${JSON.stringify(seen[0])}`);
        assert.equal((await game.dialog())?.kind, 'name', 'the prompt closed');
        assert.equal(await game.page.$eval('#name-dialog', (d) => d.open), true);
        assert.equal(await game.page.$eval('#name-input', (input) => input.value), kName);

        // A plain Enter now answers with the name.
        await game.page.keyboard.press('Enter');
        const table = await untilDialog(game, 'message', 'ranking table', (text) => text.startsWith(kRankingHead));
        assert.match(lines(table.text).split('\n')[1], new RegExp(`${kName}$`));
      });
    });
  }
}, { browsers: ['chromium'] });  // the DevTools protocol's input method input is Chromium's
