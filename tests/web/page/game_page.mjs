// SPDX-License-Identifier: GPL-3.0-or-later
// The game's page in a tab of its own (a browser context of its own, so its
// storage starts empty), as the tests see and drive it: its state, the test
// hook's virtual time and labels, its dialogs, its pixels.
import { after, before, describe } from 'node:test';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { browserName, kPatience, PageBrowser, scratchFolder, SiteServer, siteFolder, webBuild } from './harness.mjs';
import { decodePng } from './png.mjs';

// The desktop size the board is shown at full size in.
export const kDesktop = { width: 1280, height: 800 };

export class GamePage {
  // `downloads`: the folder the context saves downloads in.
  constructor(server, context, page, downloads) {
    this.server = server;
    this.context = context;
    this.page = page;
    this.downloads = downloads;
    this.console = [];
    this.errors = [];
    page.on('console', (message) => this.console.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => this.errors.push(String(error?.stack ?? error)));
    page.on('requestfailed', (request) =>
      this.console.push(`request failed: ${request.url()} ${request.failure()?.errorText}`),
    );
  }

  // Loads the page and waits until its first frame is painted.
  async open(file = '') {
    await this.page.goto(this.server.url(file), { waitUntil: 'load', timeout: kPatience });
    await this.untilPlaying();
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load', timeout: kPatience });
    await this.untilPlaying();
  }

  async untilPlaying() {
    await this.waitFor(() => document.body?.dataset.state === 'playing', 'the first frame');
  }

  // The test module's hook, once its first frame is painted.
  async hooked() {
    await this.waitFor(() => typeof window.kelvoraTest === 'object', 'window.kelvoraTest');
    await this.page.evaluate(() => window.kelvoraTest.ready.then(() => true));
    await this.untilPlaying();
  }

  // Waits for `predicate(arg)` to hold in the page; fails naming `what`.
  async waitFor(predicate, what, arg) {
    try {
      await this.page.waitForFunction(predicate, { timeout: kPatience, polling: 25 }, arg);
    } catch (error) {
      throw new Error(`waiting for ${what}: ${error.message}`);
    }
  }

  state() {
    return this.page.evaluate(() => document.body.dataset.state);
  }

  advance(ms) {
    return this.page.evaluate((ms) => window.kelvoraTest.advance(ms).then(() => true), ms);
  }

  now() {
    return this.page.evaluate(() => window.kelvoraTest.now());
  }

  labels() {
    return this.page.evaluate(() => window.kelvoraTest.labels());
  }

  dialog() {
    return this.page.evaluate(() => window.kelvoraTest.dialog());
  }

  // The caption of a visible label, or undefined.
  async caption(name, index) {
    const label = (await this.labels()).find((l) => l.name === name && l.index === index);
    return label?.caption;
  }

  // The box of an element in CSS pixels of the viewport.
  box(selector) {
    return this.page.$eval(selector, (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
  }

  // Whether the element is there and shown.
  shown(selector) {
    return this.page.evaluate((selector) => {
      const element = document.querySelector(selector);
      return !!element && element.checkVisibility();
    }, selector);
  }

  // The stored ranking's bytes, or null when nothing is stored.
  async storedRanking() {
    const text = await this.page.evaluate(() => localStorage.getItem('RankingData.dat'));
    return text === null ? null : Buffer.from(text, 'latin1');
  }

  // The rows of the top-ten table below its header: [place, score, name].
  topTen() {
    return this.page.$$eval('#top-ten tr', (rows) =>
      rows.slice(1).map((row) => [...row.cells].map((cell) => cell.textContent.trim())),
    );
  }

  // The device pixels of a box of the viewport (CSS pixels), as shown. The
  // shot covers whole CSS pixels around it.
  async pixels(box) {
    const clip = {
      x: Math.floor(box.left),
      y: Math.floor(box.top),
      width: Math.ceil(box.left + box.width) - Math.floor(box.left),
      height: Math.ceil(box.top + box.height) - Math.floor(box.top),
    };
    const png = await this.page.screenshot({ type: 'png', clip, captureBeyondViewport: false });
    const image = decodePng(png);
    return new Shot(image, box, clip, image.width / clip.width);
  }

  // Runs `action` and takes the file it downloads: {name (as the page
  // names it), bytes}. The file is taken out of the downloads folder, so
  // that the next download of the same name is a new file there.
  async download(action) {
    const partial = (name) => /\.(part|crdownload|download|wkdownload)$/.test(name);
    // Hidden names are a browser's own (WebKit's downloads go to a home
    // folder that holds its cache too).
    const listed = async () => (await fs.readdir(this.downloads)).filter((name) => !name.startsWith('.'));
    const before = new Set(await listed());
    await action();
    // A browser writes the file under a partial name or at its own name
    // still empty, then gives it its name whole; taken once it has been
    // there and the same size over two looks.
    const deadline = Date.now() + kPatience;
    let seen = null;
    for (;;) {
      const names = await listed();
      const done = names.filter((name) => !before.has(name) && !partial(name));
      if (done.length > 1) {
        throw new Error(`more than one download: ${done.join(', ')}`);
      }
      if (done.length === 1 && !names.some(partial)) {
        const file = path.join(this.downloads, done[0]);
        const { size } = await fs.stat(file);
        if (size > 0 && seen?.name === done[0] && seen.size === size) {
          const bytes = await fs.readFile(file);
          await fs.rm(file);
          return { name: done[0], bytes };
        }
        seen = { name: done[0], size };
      }
      if (Date.now() > deadline) {
        throw new Error(`no download finished: ${names.join(', ') || 'nothing'} in ${this.downloads}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // What a failing test shows besides its assertion.
  async report() {
    const lines = [];
    try {
      lines.push(`page state: ${await this.state()}`);
      const dialog = await this.page.evaluate(() => window.kelvoraTest?.dialog?.() ?? null);
      lines.push(`open dialog: ${JSON.stringify(dialog)}`);
    } catch (error) {
      lines.push(`page not readable: ${error.message}`);
    }
    try {
      const folder = path.join(webBuild(), 'page-test-failures');
      await fs.mkdir(folder, { recursive: true });
      const file = path.join(folder, `failure-${Date.now()}.png`);
      await this.page.screenshot({ path: file });
      lines.push(`screenshot: ${file}`);
    } catch {
      // a page too broken to be shot: the lines above say enough
    }
    lines.push(...this.errors.map((e) => `page error: ${e}`));
    lines.push(...this.console.slice(-40).map((l) => `console ${l}`));
    return lines.join('\n');
  }

  async close() {
    await this.context.close().catch(() => {});
  }
}

// A screenshot of a box of the viewport, read in CSS pixels from the box's
// top left.
export class Shot {
  constructor(image, box, clip, ratio) {
    this.image = image;
    this.box = box;
    this.ratio = ratio;
    this.dx = box.left - clip.x;
    this.dy = box.top - clip.y;
  }

  // The device pixel at device coordinates of the shot, [r, g, b].
  device(x, y) {
    const i = (y * this.image.width + x) * 4;
    return [this.image.rgba[i], this.image.rgba[i + 1], this.image.rgba[i + 2]];
  }

  // Device coordinates of a point given in CSS pixels from the box's top left.
  deviceX(x) {
    return Math.floor((x + this.dx) * this.ratio);
  }

  deviceY(y) {
    return Math.floor((y + this.dy) * this.ratio);
  }

  // The device pixel under a point given in CSS pixels from the box's top left.
  at(x, y) {
    return this.device(this.deviceX(x), this.deviceY(y));
  }

  // How many device pixels of a box (CSS pixels from the box's top left)
  // have nearly the colour.
  countLike(box, colour, tolerance = 60) {
    let count = 0;
    const x0 = Math.max(0, this.deviceX(box.left));
    const y0 = Math.max(0, this.deviceY(box.top));
    const x1 = Math.min(this.image.width, this.deviceX(box.left + box.width));
    const y1 = Math.min(this.image.height, this.deviceY(box.top + box.height));
    for (let y = y0; y < y1; ++y) {
      for (let x = x0; x < x1; ++x) {
        const [r, g, b] = this.device(x, y);
        count += Math.abs(r - colour[0]) + Math.abs(g - colour[1]) + Math.abs(b - colour[2]) < tolerance;
      }
    }
    return count;
  }
}

// A test file's browser and server, started once for its cases, and the
// pages its cases open, each in a context of its own.
export class Session {
  constructor(site) {
    this.site = site;
  }

  async start() {
    this.server = await SiteServer.start(siteFolder(this.site));
    this.browser = await PageBrowser.launch();
  }

  async stop() {
    await this.browser?.close();
    await this.server?.stop();
  }

  // Runs a case on a new page: `viewport` as puppeteer takes it. On a
  // failure the page's state, errors and console are added to the error;
  // an uncaught error in the page fails the case too.
  async withPage(viewport, body) {
    const downloads = await scratchFolder('downloads');
    const context = await this.browser.browser.createBrowserContext({
      downloadBehavior: { policy: 'allow', downloadPath: downloads },
    });
    const page = await context.newPage();
    await page.setViewport({ ...kDesktop, ...viewport });
    const game = new GamePage(this.server, context, page, downloads);
    try {
      await body(game);
      if (game.errors.length > 0) {
        throw new Error(`the page threw:\n${game.errors.join('\n')}`);
      }
    } catch (error) {
      error.message += `\n--- the page ---\n${await game.report()}`;
      throw error;
    } finally {
      await game.close();
    }
  }
}

// A group of cases on one site ("test-site" or "site") with their browser
// and server; `body(session)` declares the cases. It runs in every browser
// of kBrowsers, one a run, unless `browsers` names only some of them; in
// the others it is skipped.
export function pageSuite(title, site, body, { browsers } = {}) {
  const browser = browserName();
  if (browsers && !browsers.includes(browser)) {
    describe(`${title} (${browser})`, { skip: `not run in ${browser}` }, () => {});
    return;
  }
  describe(`${title} (${browser})`, () => {
    const session = new Session(site);
    before(() => session.start(), { timeout: kPatience * 2 });
    after(() => session.stop(), { timeout: kPatience });
    body(session);
  });
}
