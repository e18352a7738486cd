// SPDX-License-Identifier: GPL-3.0-or-later
// What every page test stands on: a site folder served on 127.0.0.1 by a
// child process, a browser driven headless through puppeteer-core with a
// profile of its own in a temporary folder (Debian's Chromium, or Debian's
// Firefox ESR when KELVORA_PAGE_BROWSER=firefox), and both stopped by their
// process ids when the test file ends, however it ends.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, promises as fs } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

// The browsers a page test file runs in, one a run, each as puppeteer
// launches it: Chromium over the DevTools protocol, Firefox over WebDriver
// BiDi.
export const kBrowsers = {
  chromium: {
    browser: 'chrome',
    executablePath: '/usr/lib/chromium/chromium',
    headless: true,  // puppeteer passes --headless=new
    args: ['--headless=new', '--no-sandbox', '--no-first-run', '--disable-dev-shm-usage'],
  },
  firefox: {
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
  },
};

// The browser of this run, named by KELVORA_PAGE_BROWSER (Chromium unless it says otherwise).
export function browserName() {
  const name = process.env.KELVORA_PAGE_BROWSER || 'chromium';
  if (!Object.hasOwn(kBrowsers, name)) {
    throw new Error(`KELVORA_PAGE_BROWSER=${name}: not one of ${Object.keys(kBrowsers).join(', ')}`);
  }
  return name;
}

// How long a wait for the page may take on a loaded machine before it fails.
export const kPatience = 60_000;
// The longest a test may take, a whole game with its dialogs included.
export const kTestTimeout = 300_000;

const here = path.dirname(fileURLToPath(import.meta.url));
export const kRepo = path.resolve(here, '../../..');

// The web build folder: build-web/ in the tree unless the test script names another.
export function webBuild() {
  return process.env.KELVORA_WEB_BUILD || path.join(kRepo, 'build-web');
}

// A site of the web build: "test-site" (with the test hook) or "site" (as shipped).
export function siteFolder(name) {
  return path.join(webBuild(), name);
}

// The processes and folders this test file started, ended and removed at its
// exit even when a test times out or throws before its own cleanup.
class Leftovers {
  constructor() {
    this.groups = new Set();
    this.folders = new Set();
    process.on('exit', () => this.endAll());
    for (const signal of ['SIGINT', 'SIGTERM']) {
      process.once(signal, () => {
        this.endAll();
        process.exit(128 + os.constants.signals[signal]);
      });
    }
  }

  endAll() {
    for (const pid of this.groups) {
      killGroup(pid, 'SIGKILL');
    }
    this.groups.clear();
    for (const folder of this.folders) {
      rmSync(folder, { recursive: true, force: true });
    }
    this.folders.clear();
  }
}
const leftovers = new Leftovers();

// Signals a process we started, as the leader of its own process group with
// whatever it started in turn (or alone, if it leads none); one already gone
// is no error.
function killGroup(pid, signal) {
  for (const target of [-pid, pid]) {
    try {
      process.kill(target, signal);
      return;
    } catch (error) {
      if (error.code !== 'ESRCH') {
        throw error;
      }
    }
  }
}

export function isRunning(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return error.code === 'EPERM';
  }
}

function exited(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) {
      resolve();
    } else {
      child.once('exit', () => resolve());
    }
  });
}

function withinTime(promise, ms) {
  let timer;
  const late = new Promise((resolve) => {
    timer = setTimeout(() => resolve('late'), ms);
  });
  return Promise.race([promise.then(() => 'done'), late]).finally(() => clearTimeout(timer));
}

// Starts a program as the leader of a process group of its own, which is
// ended with the test file at the latest.
export function startChild(command, args, options = {}) {
  const child = spawn(command, args, { ...options, detached: true });
  leftovers.groups.add(child.pid);
  return child;
}

// Asks a child of ours to stop, by its process id, and ends it if it will not.
export async function stopChild(child) {
  if (child.exitCode === null && child.signalCode === null) {
    killGroup(child.pid, 'SIGTERM');
    if ((await withinTime(exited(child), 10_000)) === 'late') {
      killGroup(child.pid, 'SIGKILL');
      await exited(child);
    }
  }
  leftovers.groups.delete(child.pid);
}

// One site folder served on a free port of 127.0.0.1 by the game's own
// server, scripts/lib/serve_site.py.
export class SiteServer {
  static async start(folder) {
    try {
      await fs.access(path.join(folder, 'index.html'));
    } catch {
      throw new Error(`no site to serve in ${folder}: build the web front end first`);
    }
    const child = spawn(path.join(kRepo, 'scripts/lib/serve_site.py'), [folder, '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
      detached: true,  // its own process group, ended as one
    });
    leftovers.groups.add(child.pid);
    const port = await new Promise((resolve, reject) => {
      let heard = '';
      const timer = setTimeout(() => reject(new Error('the site server did not start')), kPatience);
      child.stdout.on('data', (chunk) => {
        heard += chunk;
        const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(heard);
        if (found) {
          clearTimeout(timer);
          resolve(Number(found[1]));
        }
      });
      child.once('exit', (code, signal) => {
        clearTimeout(timer);
        reject(new Error(`the site server ended at once (${code ?? signal})`));
      });
    });
    return new SiteServer(child, port, folder);
  }

  constructor(child, port, folder) {
    this.child = child;
    this.port = port;
    this.folder = folder;
  }

  get pid() {
    return this.child.pid;
  }

  url(page = '') {
    return `http://127.0.0.1:${this.port}/${page}`;
  }

  async stop() {
    await stopChild(this.child);
    leftovers.groups.delete(this.child.pid);
  }
}

// The run's browser (browserName()), headless, with a fresh profile in a
// temporary folder.
export class PageBrowser {
  static async launch(name = browserName()) {
    const profile = mkdtempSync(path.join(os.tmpdir(), `kelvora-${name}-`));
    leftovers.folders.add(profile);
    const browser = await puppeteer.launch({
      ...kBrowsers[name],
      userDataDir: profile,
      defaultViewport: null,
      timeout: kPatience,
      protocolTimeout: kTestTimeout,
      handleSIGINT: false,
      handleSIGTERM: false,
      handleSIGHUP: false,
    });
    const child = browser.process();
    leftovers.groups.add(child.pid);
    return new PageBrowser(name, browser, child, profile);
  }

  constructor(name, browser, child, profile) {
    this.name = name;
    this.browser = browser;
    this.child = child;
    this.profile = profile;
  }

  get pid() {
    return this.child.pid;
  }

  async close() {
    await withinTime(
      this.browser.close().catch(() => {}),
      15_000,
    );
    // By what node knows of the child, not its pid, which may be another
    // program's by now.
    if (this.child.exitCode === null && this.child.signalCode === null) {
      killGroup(this.child.pid, 'SIGKILL');
    }
    await exited(this.child);
    leftovers.groups.delete(this.child.pid);
    await fs.rm(this.profile, { recursive: true, force: true, maxRetries: 5 });
    leftovers.folders.delete(this.profile);
  }
}

// A temporary folder of a test's own, removed at the end of the test file.
export async function scratchFolder(prefix) {
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), `kelvora-${prefix}-`));
  leftovers.folders.add(folder);
  return folder;
}
