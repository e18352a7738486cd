// SPDX-License-Identifier: GPL-3.0-or-later
// The opening board as each browser engine shows it, and the ink of its bold
// captions: Debian's Chromium and Firefox through puppeteer-core (Firefox
// over WebDriver BiDi), WebKitGTK through WebKitWebDriver, spoken to over
// the W3C WebDriver protocol directly, under an Xvfb of its own. Every
// process is started here and stopped by its process id.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { kBrowsers, kPatience } from './harness.mjs';
import { kEarthCaption, onPage } from './layout.mjs';
import { decodePng } from './png.mjs';

export const kFirefox = '/usr/bin/firefox-esr';
export const kWebKitDriver = '/usr/bin/WebKitWebDriver';
export const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kViewport = { width: 1280, height: 900 };

// The captions measured, in the board's pixels: the bold "Earth" across the
// disc and the bold time in its box, and the time box's label "Time", which
// is not bold, beside them for comparison. Each is measured inside its box,
// its border left out.
export const kCaptions = [
  { name: 'Earth (bold)', board: kEarthCaption },
  { name: 'the time (bold)', element: 'time', inset: 4 },
  { name: 'Time (regular)', board: { left: 140, top: 130, width: 80, height: 35 } },
];

// The ink of a caption in a picture's box: each pixel's share of the way
// from the box's background (its commonest colour) to the text's colour
// (the colour farthest from it), summed over the box, in device pixels.
export function inkOf(picture, box) {
  const { width, rgba } = picture;
  const x0 = Math.max(0, Math.round(box.left));
  const y0 = Math.max(0, Math.round(box.top));
  const x1 = Math.min(width, Math.round(box.left + box.width));
  const y1 = Math.min(picture.height, Math.round(box.top + box.height));
  const counts = new Map();
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const at = 4 * (y * width + x);
      const key = (rgba[at] << 16) | (rgba[at + 1] << 8) | rgba[at + 2];
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
  }
  let background = 0;
  let most = -1;
  for (const [key, count] of counts) {
    if (count > most) {
      most = count;
      background = key;
    }
  }
  const bg = [background >> 16, (background >> 8) & 255, background & 255];
  let fg = bg;
  let far = 0;
  for (const key of counts.keys()) {
    const c = [key >> 16, (key >> 8) & 255, key & 255];
    const d = (c[0] - bg[0]) ** 2 + (c[1] - bg[1]) ** 2 + (c[2] - bg[2]) ** 2;
    if (d > far) {
      far = d;
      fg = c;
    }
  }
  if (far === 0) {
    return 0;
  }
  const towards = [fg[0] - bg[0], fg[1] - bg[1], fg[2] - bg[2]];
  let ink = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const at = 4 * (y * width + x);
      const along = (rgba[at] - bg[0]) * towards[0] + (rgba[at + 1] - bg[1]) * towards[1]
                    + (rgba[at + 2] - bg[2]) * towards[2];
      ink += Math.min(1, Math.max(0, along / far));
    }
  }
  return ink;
}

// What the page says of itself once its first frame is painted: the board's
// box and each measured control's, in CSS pixels of the viewport. The time
// box loses the focus, so that no caret is drawn in it.
function placesInPage(ids) {
  document.activeElement?.blur();
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  };
  const elements = {};
  for (const id of ids) {
    elements[id] = box(document.getElementById(id));
  }
  return { board: box(document.getElementById('board-canvas')), elements,
           ratio: window.devicePixelRatio };
}

// The board's picture and its captions' ink from a screenshot of the
// viewport (device pixels) and the page's places.
function measure(png, places) {
  const viewport = decodePng(png);
  const r = places.ratio;
  const inDevice = (b) => ({ left: b.left * r, top: b.top * r, width: b.width * r,
                             height: b.height * r });
  const board = inDevice(places.board);
  const ink = {};
  for (const caption of kCaptions) {
    let box;
    if (caption.board) {
      box = inDevice(onPage(places.board, caption.board));
    } else {
      const e = places.elements[caption.element];
      box = inDevice({ left: e.left + caption.inset, top: e.top + caption.inset,
                       width: e.width - 2 * caption.inset, height: e.height - 2 * caption.inset });
    }
    ink[caption.name] = inkOf(viewport, box);
  }
  return { ink, board, boxes: places, png, height: viewport.height, ratio: r };
}

const kElementIds = ['time'];

// Waits until the page's first frame is painted, then for two more frames.
const untilPainted = `return new Promise((resolve) => {
  const look = () => document.body && document.body.dataset.state === 'playing'
    ? requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)))
    : setTimeout(look, 25);
  look();
});`;

// Chromium or Firefox through puppeteer-core, at `ratio`.
async function puppeteerShot(which, address, ratio) {
  const profile = mkdtempSync(path.join(os.tmpdir(), `kelvora-ink-${which}-`));
  const options = which === 'firefox'
    ? { browser: 'firefox', executablePath: kFirefox, headless: true, userDataDir: profile }
    : { executablePath: kBrowsers.chromium.executablePath, headless: true, userDataDir: profile,
        args: ['--headless=new', '--no-sandbox', '--no-first-run', '--disable-dev-shm-usage'] };
  const browser = await puppeteer.launch({ ...options, defaultViewport: null, timeout: kPatience,
                                           handleSIGINT: false, handleSIGTERM: false,
                                           handleSIGHUP: false });
  const pid = browser.process()?.pid;
  try {
    const page = await browser.newPage();
    await page.setViewport({ ...kViewport, deviceScaleFactor: ratio });
    await page.goto(address, { waitUntil: 'load', timeout: kPatience });
    await page.evaluate(new Function(untilPainted));
    const places = await page.evaluate(placesInPage, kElementIds);
    const shot = await page.screenshot({ type: 'png' });
    return measure(shot, places);
  } finally {
    await Promise.race([browser.close().catch(() => {}),
                        new Promise((resolve) => setTimeout(resolve, 10_000))]);
    stopPid(pid);
    rmSync(profile, { recursive: true, force: true });
  }
}

function stopPid(pid) {
  if (!pid) {
    return;
  }
  try {
    process.kill(pid, 'SIGKILL');
  } catch {
    // already gone
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function freeDisplay() {
  for (let n = 90; n < 200; ++n) {
    if (!existsSync(`/tmp/.X11-unix/X${n}`) && !existsSync(`/tmp/.X${n}-lock`)) {
      return n;
    }
  }
  throw new Error('no free X display number');
}

async function until(what, check) {
  const end = Date.now() + kPatience;
  for (;;) {
    try {
      const value = await check();
      if (value) {
        return value;
      }
    } catch {
      // not yet
    }
    if (Date.now() > end) {
      throw new Error(`waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// WebKitGTK's MiniBrowser through WebKitWebDriver at a whole `ratio`
// (GDK_SCALE), on an Xvfb of its own.
async function webKitShot(address, ratio) {
  const display = freeDisplay();
  const xvfb = spawn('Xvfb', [`:${display}`, '-screen', '0', '2600x2000x24', '-nolisten', 'tcp'],
                     { stdio: 'ignore' });
  let driver = null;
  let session = null;
  let base = '';
  const call = async (method, route, body) => {
    const answer = await fetch(`${base}${route}`, {
      method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await answer.json();
    if (!answer.ok) {
      throw new Error(`WebDriver ${route}: ${JSON.stringify(json.value)}`);
    }
    return json.value;
  };
  try {
    await until('Xvfb', () => existsSync(`/tmp/.X11-unix/X${display}`));
    const port = await freePort();
    const home = mkdtempSync(path.join(os.tmpdir(), 'kelvora-ink-webkit-'));
    driver = spawn(kWebKitDriver, [`--port=${port}`], {
      stdio: 'ignore',
      env: { ...process.env, DISPLAY: `:${display}`, GDK_SCALE: String(ratio), HOME: home },
    });
    driver.home = home;
    base = `http://127.0.0.1:${port}`;
    await until('WebKitWebDriver', async () => (await fetch(`${base}/status`)).ok);
    const created = await call('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
    } } });
    session = `/session/${created.sessionId}`;
    await call('POST', `${session}/window/rect`, { x: 0, y: 0, ...kViewport });
    await call('POST', `${session}/url`, { url: address });
    await call('POST', `${session}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
               (async () => { ${untilPainted} })().then(done);`,
      args: [],
    });
    const places = await call('POST', `${session}/execute/sync`, {
      script: `return (${placesInPage.toString()})(arguments[0]);`, args: [kElementIds],
    });
    const shot = Buffer.from(await call('GET', `${session}/screenshot`), 'base64');
    return measure(shot, places);
  } finally {
    if (session) {
      await call('DELETE', session).catch(() => {});
    }
    if (driver) {
      stopPid(driver.pid);
      rmSync(driver.home, { recursive: true, force: true });
    }
    stopPid(xvfb.pid);
  }
}

export const kEngines = ['Chromium', 'Firefox', 'WebKit'];

// The opening board of the site at `address` in `engine`, at `ratio`.
export function shoot(engine, address, ratio) {
  if (engine === 'WebKit') {
    return webKitShot(address, ratio);
  }
  return puppeteerShot(engine === 'Firefox' ? 'firefox' : 'chromium', address, ratio);
}

// How far apart the engines' inks are: the greatest over the least, less one.
export function spread(values) {
  return Math.max(...values) / Math.min(...values) - 1;
}
