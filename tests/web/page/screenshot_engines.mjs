// SPDX-License-Identifier: GPL-3.0-or-later
// Makes docs/screenshot-engines.png from the page as shipped (build-web/
// site/): the opening board in Chromium, Firefox and WebKit side by side,
// "Earth" and the time at a device pixel ratio of 2 from each, and the ink
// of the bold captions (and of a regular one beside them) at ratios 1 and 2,
// with how far apart the engines are. Prints the figures too, and ends
// with status 1 when a bold caption's ink differs by more than 5 % between
// the engines. The picture is written only when its bytes change.
//   node screenshot_engines.mjs [OUTPUT]
import path from 'node:path';
import { Chromium, kRepo, SiteServer, siteFolder } from './harness.mjs';
import { kCaptions, kEngines, shoot, spread } from './engine_shots.mjs';
import { kEarthCaption, onPage } from './layout.mjs';
import { writeScreenshot } from './png.mjs';

const kMostApart = 0.05;
const kRatios = [1, 2];
const output = path.resolve(process.argv[2] ?? path.join(kRepo, 'docs/screenshot-engines.png'));

const server = await SiteServer.start(siteFolder('site'));
const shots = {};
try {
  for (const engine of kEngines) {
    for (const ratio of kRatios) {
      shots[`${engine} ${ratio}`] = await shoot(engine, server.url('index.html'), ratio);
      console.error(`${engine} at ${ratio}: done`);
    }
  }
} finally {
  await server.stop();
}

// The figures, as text and as the picture's table.
const rows = [];
let apart = false;
for (const ratio of kRatios) {
  for (const caption of kCaptions) {
    const inks = kEngines.map((engine) => shots[`${engine} ${ratio}`].ink[caption.name]);
    const off = spread(inks);
    const bold = caption.name.includes('bold');
    apart ||= bold && off > kMostApart;
    rows.push({ ratio, name: caption.name, inks, off, bold });
  }
}
const table = rows.map((row) => `ratio ${row.ratio}  ${row.name.padEnd(16)} `
  + row.inks.map((ink) => ink.toFixed(0).padStart(7)).join(' ')
  + `   apart ${(100 * row.off).toFixed(1)} %`);
console.log(`ink in device pixels          ${kEngines.map((e) => e.padStart(7)).join(' ')}`);
console.log(table.join('\n'));

// A part of a screenshot, `box` in CSS pixels of its viewport, shown at
// `scale` of its device pixels.
function crop(shot, box, k) {
  const r = shot.ratio;
  const url = `data:image/png;base64,${shot.png.toString('base64')}`;
  return `<div class="crop" style="width:${box.width * r * k}px;height:${box.height * r * k}px;`
         + `background-image:url(${url});background-size:auto ${shot.height * k}px;`
         + `background-position:${-box.left * r * k}px ${-box.top * r * k}px"></div>`;
}
const column = (engine) => {
  const one = shots[`${engine} 1`];
  const two = shots[`${engine} 2`];
  const earth = onPage(two.boxes.board, kEarthCaption);
  const time = two.boxes.elements.time;
  return `<div class="engine"><h2>${engine}</h2>${crop(one, one.boxes.board, 0.5)}`
         + `<p>ratio 2, at half size:</p>${crop(two, earth, 0.5)}${crop(two, time, 0.5)}</div>`;
};
const cells = rows.map((row) => `<tr${row.bold ? '' : ' class="regular"'}><td>${row.ratio}</td>`
  + `<td>${row.name}</td>${row.inks.map((ink) => `<td>${ink.toFixed(0)}</td>`).join('')}`
  + `<td>${(100 * row.off).toFixed(1)} %</td></tr>`).join('');
const html = `<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body { margin: 16px; background: #1b1e25; color: #e8e8e8; font: 15px "VL Gothic", sans-serif; }
.engines { display: flex; gap: 16px; }
.engine h2 { font-size: 18px; margin: 0 0 6px; }
.engine p { margin: 8px 0 4px; }
.crop { background-repeat: no-repeat; margin-bottom: 6px; }
table { border-collapse: collapse; margin-top: 12px; }
td, th { padding: 2px 12px; text-align: right; border-bottom: 1px solid #444; }
td:nth-child(2) { text-align: left; }
tr.regular { color: #999; }
</style></head><body>
<div class="engines">${kEngines.map(column).join('')}</div>
<table><tr><th>ratio</th><th>caption</th>${kEngines.map((e) => `<th>${e}</th>`).join('')}
<th>greatest over least</th></tr>${cells}</table>
<p>Ink: each pixel's share of the way from the caption box's background to the text's colour,
summed, in device pixels. The opening board of the shipped page, each engine at a 1280 × 900
viewport; the time box without its caret.</p>
</body></html>`;

const chromium = await Chromium.launch();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1480, height: 800, deviceScaleFactor: 1 });
  await page.setContent(html, { waitUntil: 'load' });
  await writeScreenshot(output, await page.screenshot({ fullPage: true, type: 'png' }));
} finally {
  await chromium.close();
}
if (apart) {
  console.log(`a bold caption's ink differs by more than ${100 * kMostApart} % between the engines`);
  process.exitCode = 1;
}
