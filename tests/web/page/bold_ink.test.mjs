// SPDX-License-Identifier: GPL-3.0-or-later
// The bold captions of the opening board weigh the same in Chromium and in
// Firefox: their ink within 5 % of each other at device pixel ratios 1 and
// 2 (each browser's own synthetic bold would put them about 11 % apart).
// WebKit is measured beside them by screenshot_engines.mjs.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { browserName, kTestTimeout, SiteServer, siteFolder } from './harness.mjs';
import { kCaptions, kFirefox, shoot, spread } from './engine_shots.mjs';

const kMostApart = 0.05;
let server;

before(async () => {
  server = await SiteServer.start(siteFolder('site'));
});
after(async () => {
  await server?.stop();
});

test('bold captions have the same ink in Chromium and Firefox', { timeout: kTestTimeout }, async (t) => {
  if (browserName() !== 'chromium') {
    t.skip('it drives both browsers itself, in the run of the first');
    return;
  }
  if (!existsSync(kFirefox)) {
    t.skip(`${kFirefox} is not installed`);
    return;
  }
  for (const ratio of [1, 2]) {
    const chromium = await shoot('Chromium', server.url('index.html'), ratio);
    const firefox = await shoot('Firefox', server.url('index.html'), ratio);
    for (const { name } of kCaptions.filter((caption) => caption.name.includes('bold'))) {
      const inks = [chromium.ink[name], firefox.ink[name]];
      assert.ok(inks[0] > 0 && inks[1] > 0, `${name} at ratio ${ratio}: no ink`);
      assert.ok(spread(inks) <= kMostApart,
        `${name} at ratio ${ratio}: Chromium ${inks[0].toFixed(0)}, Firefox ${inks[1].toFixed(0)}`);
    }
  }
});
