// SPDX-License-Identifier: GPL-3.0-or-later
// The page tests' route into WebKit: Debian's WebKitGTK MiniBrowser driven
// by its WebKitWebDriver through selenium-webdriver, on an Xvfb display of
// the test file's own; display, driver and server started and stopped by
// their process ids. Each case gets a browser session of its own, whose
// storage starts empty. A test file here (webkit/*.test.mjs) declares its
// cases with webkitSuite(); scripts/lib/web.sh runs every such file.
//
// What the route cannot do, as WebKitWebDriver stands: no console and no
// page errors through the driver (an error listener is added after each
// load instead), no script before the page's own, a touch arrives as a
// mouse, and the device pixel ratio is GTK's whole scale (GDK_SCALE), one
// for the whole display. So the page is seen through a small shim with the
// calls of puppeteer's page that GamePage and the player make.
import { after, before, describe } from 'node:test';
import { promises as fs } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import { Builder, By, Origin } from 'selenium-webdriver';
import { kDesktop, GamePage, Shot } from '../game_page.mjs';
import { kPatience, scratchFolder, SiteServer, siteFolder, startChild, stopChild } from '../harness.mjs';
import { decodePng } from '../png.mjs';

export const kWebKitDriver = '/usr/bin/WebKitWebDriver';

// Debian puts MiniBrowser in the multiarch folder of libwebkit2gtk-4.1.
async function miniBrowser() {
  for (const lib of await fs.readdir('/usr/lib')) {
    const binary = path.join('/usr/lib', lib, 'webkit2gtk-4.1/MiniBrowser');
    try {
      await fs.access(binary);
      return binary;
    } catch {
      // not this folder
    }
  }
  throw new Error('no MiniBrowser: install webkit2gtk-driver');
}

function pause(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// An Xvfb display of our own: Xvfb picks a free display number and writes
// it to the descriptor given.
class Display {
  static async start(width, height) {
    const child = startChild('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    let said = '';
    child.stderr.on('data', (chunk) => (said += chunk));
    const number = await new Promise((resolve, reject) => {
      let heard = '';
      const timer = setTimeout(() => reject(new Error(`Xvfb did not start: ${said}`)), kPatience);
      child.stdio[3].on('data', (chunk) => {
        heard += chunk;
        if (heard.includes('\n')) {
          clearTimeout(timer);
          resolve(heard.trim());
        }
      });
      child.once('exit', (code, signal) => {
        clearTimeout(timer);
        reject(new Error(`Xvfb ended at once (${code ?? signal}): ${said}`));
      });
    });
    return new Display(child, `:${number}`);
  }

  constructor(child, name) {
    this.child = child;
    this.name = name;
  }

  stop() {
    return stopChild(this.child);
  }
}

// A free port of 127.0.0.1 for the driver to listen on: free when asked,
// so the driver may still lose it to another program, and is then started again.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver on the display, with a home folder of its own (where
// MiniBrowser keeps its cache and saves downloads), and its sessions.
class WebKit {
  static async start(display, scale) {
    const home = await scratchFolder('webkit-home');
    const binary = await miniBrowser();
    for (let tries = 0; ; ++tries) {
      const port = await freePort();
      const child = startChild(kWebKitDriver, [`--port=${port}`, '--host=127.0.0.1'], {
        stdio: ['ignore', 'ignore', 'inherit'],
        env: { ...process.env, DISPLAY: display.name, HOME: home, XDG_DOWNLOAD_DIR: home, GDK_SCALE: String(scale) },
      });
      const url = `http://127.0.0.1:${port}`;
      const deadline = Date.now() + kPatience;
      while (child.exitCode === null && Date.now() < deadline) {
        try {
          const status = await fetch(`${url}/status`);
          if (status.ok) {
            return new WebKit(child, url, home, binary);
          }
        } catch {
          // not listening yet
        }
        await pause(50);
      }
      await stopChild(child);
      if (tries === 2) {
        throw new Error('WebKitWebDriver did not start');
      }
    }
  }

  constructor(child, url, home, binary) {
    this.child = child;
    this.url = url;
    this.home = home;
    this.binary = binary;
  }

  // A new MiniBrowser window, driven.
  session() {
    return new Builder()
      .usingServer(this.url)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: this.binary, args: ['--automation'] },
      })
      .build();
  }

  stop() {
    return stopChild(this.child);
  }
}

// The calls of puppeteer's page that GamePage and the player make, over
// WebDriver. A function given to evaluate() runs in the page from its
// source, with its arguments as JSON.
class DriverPage {
  constructor(driver) {
    this.driver = driver;
    this.mouse = {
      click: (x, y) =>
        driver.actions().move({ origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y) }).press().release().perform(),
    };
    this.keyboard = {
      sendCharacter: async (text) => (await driver.switchTo().activeElement()).sendKeys(text),
    };
  }

  // Nothing of the page's console comes through the driver.
  on() {}

  async goto(url) {
    await this.driver.get(url);
  }

  async reload() {
    await this.driver.navigate().refresh();
  }

  evaluate(fn, ...args) {
    return this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
  }

  $eval(selector, fn, ...args) {
    return this.driver.executeScript(
      `const element = document.querySelector(arguments[0]);
       if (!element) { throw new Error('nothing matches ' + arguments[0]); }
       return (${fn}).apply(null, [element, ...Array.prototype.slice.call(arguments, 1)]);`,
      selector,
      ...args,
    );
  }

  $$eval(selector, fn, ...args) {
    return this.driver.executeScript(
      `return (${fn}).apply(null, [[...document.querySelectorAll(arguments[0])], ...Array.prototype.slice.call(arguments, 1)]);`,
      selector,
      ...args,
    );
  }

  async waitForFunction(predicate, { timeout = kPatience, polling = 25 } = {}, arg) {
    const deadline = Date.now() + timeout;
    while (!(await this.evaluate(predicate, arg))) {
      if (Date.now() > deadline) {
        throw new Error(`timed out after ${timeout} ms`);
      }
      await pause(polling);
    }
  }

  async click(selector) {
    await this.driver.findElement(By.css(selector)).click();
  }

  focus(selector) {
    return this.$eval(selector, (element) => element.focus());
  }

  // The viewport as shown, as PNG bytes (written to `path` if given).
  async screenshot({ path: file } = {}) {
    const png = Buffer.from(await this.driver.takeScreenshot(), 'base64');
    if (file) {
      await fs.writeFile(file, png);
    }
    return png;
  }
}

// Errors the page throws, kept from a load on; read by the test. (WebKit's
// stacks leave out the message.)
function listenForErrors() {
  window.kelvoraErrors = [];
  const keep = (error) => window.kelvoraErrors.push(`${error}\n${error?.stack ?? ''}`);
  window.addEventListener('error', (event) => keep(event.error ?? event.message));
  window.addEventListener('unhandledrejection', (event) => keep(event.reason));
}

// The game's page in a MiniBrowser window of its own.
export class WebKitGame extends GamePage {
  constructor(server, driver, downloads) {
    super(server, null, new DriverPage(driver), downloads);
    this.driver = driver;
  }

  async open(file = '') {
    await this.page.goto(this.server.url(file));
    await this.afterLoad();
  }

  async reload() {
    await this.page.reload();
    await this.afterLoad();
  }

  async afterLoad() {
    await this.takeErrors();
    await this.page.evaluate(listenForErrors);
    await this.untilPlaying();
  }

  // Moves the errors the page has thrown since its load to this.errors.
  async takeErrors() {
    const thrown = await this.page.evaluate(() => window.kelvoraErrors ?? []).catch(() => []);
    this.errors.push(...thrown);
  }

  // Sizes the window so that its viewport is `width` x `height` CSS pixels:
  // the window is sized, and then again by what its toolbar took.
  async setViewport({ width, height }) {
    const window = this.driver.manage().window();
    const viewport = () => this.page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    for (let tries = 0; tries < 3; ++tries) {
      const inner = await viewport();
      if (inner.width === width && inner.height === height) {
        return;
      }
      const outer = await window.getRect();
      await window.setRect({ width: outer.width + width - inner.width, height: outer.height + height - inner.height });
      await this.page
        .waitForFunction((inner) => innerWidth !== inner.width || innerHeight !== inner.height, { timeout: 5_000 }, inner)
        .catch(() => {});
    }
    throw new Error(`the window's viewport is ${JSON.stringify(await viewport())}, not ${width} x ${height}`);
  }

  // The device pixels of a box of the viewport: the whole viewport is shot.
  async pixels(box) {
    const image = decodePng(await this.page.screenshot());
    const width = await this.page.evaluate(() => innerWidth);
    return new Shot(image, box, { x: 0, y: 0 }, image.width / width);
  }

  async close() {
    await this.driver.quit().catch(() => {});
  }
}

// A test file's display, driver and server; each case in a session of its own.
export class WebKitSession {
  constructor(site, scale) {
    this.site = site;
    this.scale = scale;
  }

  async start() {
    this.server = await SiteServer.start(siteFolder(this.site));
    // Room for a desktop window at the scale, with its title bar and toolbar.
    this.display = await Display.start(1920 * this.scale, 1200 * this.scale);
    this.webkit = await WebKit.start(this.display, this.scale);
  }

  async stop() {
    await this.webkit?.stop();
    await this.display?.stop();
    await this.server?.stop();
  }

  // Runs a case on a new window whose viewport is `viewport` ({width,
  // height}, the desktop's by default). On a failure the page's state,
  // errors and shot are added to the error; an uncaught error in the page
  // after its load fails the case too.
  async withPage(viewport, body) {
    const driver = await this.webkit.session();
    const game = new WebKitGame(this.server, driver, this.webkit.home);
    try {
      await game.page.goto('about:blank');
      await game.setViewport({ ...kDesktop, ...viewport });
      await body(game);
      await game.takeErrors();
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

// A group of cases on one site ("test-site" or "site") in WebKit, at a
// device pixel ratio of `scale` (1 or 2); `body(session)` declares the cases.
export function webkitSuite(title, site, body, { scale = 1 } = {}) {
  describe(`${title} (webkit)`, () => {
    const session = new WebKitSession(site, scale);
    before(() => session.start(), { timeout: kPatience * 2 });
    after(() => session.stop(), { timeout: kPatience });
    body(session);
  });
}
