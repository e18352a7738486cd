// SPDX-License-Identifier: GPL-3.0-or-later
// Takes docs/screenshot-web.png from the real page as shipped (build-web/site/)
// in Debian's headless Chromium: the whole page as it opens on a desktop,
// the board with the ranking's links and the top ten beside it. The picture
// is written only when its bytes change, so that a build that changed
// nothing visible leaves the tree as it was.
//   node take_screenshot.mjs [OUTPUT]
import path from 'node:path';
import { Session, kDesktop } from './game_page.mjs';
import { kRepo } from './harness.mjs';
import { writeScreenshot } from './png.mjs';

const output = path.resolve(process.argv[2] ?? path.join(kRepo, 'docs/screenshot-web.png'));
const session = new Session('site');
await session.start();
try {
  await session.withPage({ ...kDesktop, deviceScaleFactor: 1 }, async (game) => {
    await game.open();
    await writeScreenshot(output, await game.page.screenshot({ fullPage: true, type: 'png' }));
  });
} finally {
  await session.stop();
}
