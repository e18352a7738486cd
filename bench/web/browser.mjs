// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser game's benchmarks share: a site served on 127.0.0.1 by
// scripts/lib/serve_site.py and Debian's Chromium driven by puppeteer-core
// (the page tests' pinned install), each started here and stopped by its
// process id whatever happens; the renderer processes' CPU time from /proc;
// the machine's load average.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kChromium = '/usr/lib/chromium/chromium';
const kTicksPerSecond = 100;  // USER_HZ, as /proc/<pid>/stat counts

const require = createRequire(path.join(kRoot, 'tests/web/page/package.json'));
const puppeteer = require('puppeteer-core');

// Every process started here, stopped on any way out, and the browser
// profiles, removed.
const started = new Set();
const profiles = new Set();
function stopAll() {
  for (const pid of started) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
  started.clear();
  for (const profile of profiles) {
    rmSync(profile, { recursive: true, force: true });
  }
  profiles.clear();
}
process.on('exit', stopAll);
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    stopAll();
    process.exit(130);
  });
}

async function stopPid(pid, child) {
  if (!started.has(pid)) {
    return;
  }
  started.delete(pid);
  const gone = new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) {
      resolve();
    } else {
      child.once('exit', resolve);
    }
  });
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    return;
  }
  const timer = setTimeout(() => {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // gone meanwhile
    }
  }, 3000);
  await gone;
  clearTimeout(timer);
}

// A folder of the build served on 127.0.0.1.
export async function serve(folder) {
  const child = spawn('python3', [path.join(kRoot, 'scripts/lib/serve_site.py'), folder, '8700'],
                      { stdio: ['ignore', 'pipe', 'ignore'] });
  started.add(child.pid);
  const address = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (data) => {
      out += data.toString();
      const found = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (found) {
        resolve(found[1]);
      }
    });
    child.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { address, pid: child.pid, stop: () => stopPid(child.pid, child) };
}

// Debian's Chromium, headless, in a profile of its own that goes with it.
export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'kelvora-bench-chromium-'));
  profiles.add(profile);
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    defaultViewport: { width: 1280, height: 900, deviceScaleFactor: 1 },
    args: ['--headless=new', '--no-sandbox', '--window-size=1280,900', '--no-first-run',
           '--no-default-browser-check'],
  });
  const child = browser.process();
  started.add(child.pid);
  return {
    browser,
    pid: child.pid,
    async stop() {
      try {
        await Promise.race([browser.close(), new Promise((resolve) => setTimeout(resolve, 5000))]);
      } catch {
        // stopped by its pid below
      }
      await stopPid(child.pid, child);
      rmSync(profile, { recursive: true, force: true });
      profiles.delete(profile);
    },
  };
}

// The processes under `pid`, with their command lines.
function descendants(pid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
    } catch {
      // gone meanwhile
    }
  }
  const found = [];
  const under = new Set([pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [child, parent] of parents) {
      if (under.has(parent) && !under.has(child)) {
        under.add(child);
        found.push(child);
        grew = true;
      }
    }
  }
  return found;
}

// The renderer processes of the browser at `pid`.
export function renderers(pid) {
  return descendants(pid).filter((child) => {
    try {
      return readFileSync(`/proc/${child}/cmdline`, 'utf8').includes('--type=renderer');
    } catch {
      return false;
    }
  });
}

// A process's user plus system CPU time in milliseconds, or NaN once gone.
export function cpuMs(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
    return (Number(fields[11]) + Number(fields[12])) * (1000 / kTicksPerSecond);
  } catch {
    return NaN;
  }
}

export function loadAverage() {
  return readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
}
