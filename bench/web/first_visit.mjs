// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped site's first and repeat visits in Debian's headless Chromium:
// build-web/site/ served on 127.0.0.1 by scripts/lib/serve_site.py (which
// sends every file as it is, uncompressed), each run in a fresh profile.
// - First visit: navigation start to document.body.dataset.state becoming
//   'playing' (the page sets it once the board's first frame is painted),
//   taken in the page on its own clock (performance.now(), which counts from
//   the navigation's start) by an observer this driver adds before the
//   page's own scripts; the shipped files are not touched. What went over
//   the network: the page's requests as Chromium reports them over CDP
//   (Network.loadingFinished's encodedDataLength, headers included), and the
//   service worker's own fetches of the whole site to keep it, as the
//   worker's Resource Timing entries give them (transferSize).
// - Repeat visit, offline: the server stopped, a new tab of the same
//   profile: the same time, and what came from the network (nothing, if the
//   service worker answers every request).
// - Each file's size compressed as a server with compression would send it
//   (brotli at quality 11 and gzip at level 9, as files compressed once
//   ahead; WOFF2 and PNG, compressed already, as they are), and the sum for
//   what a first visit fetches.
//   node bench/web/first_visit.mjs [RUNS]     (bench/web-first-visit builds first)
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { kRoot, launch, loadAverage, serve } from './browser.mjs';

const kSite = path.join(kRoot, 'build-web/site');
const kVisitTimeoutMs = 30000;
const kAlreadyCompressed = new Set(['.woff2', '.png']);

// Runs before the page's own scripts: notes when the board's first frame is
// there, and the browser's next frame after it.
function watchFirstFrame() {
  const observer = new MutationObserver(() => {
    if (document.body && document.body.dataset.state === 'playing' && !window.kelvoraFirstFrame) {
      window.kelvoraFirstFrame = { playing: performance.now() };
      requestAnimationFrame(() => {
        window.kelvoraFirstFrame.nextFrame = performance.now();
      });
      observer.disconnect();
    }
  });
  observer.observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
}

function siteFiles(folder, under = '') {
  const files = [];
  for (const entry of readdirSync(path.join(folder, under), { withFileTypes: true })) {
    const name = path.posix.join(under, entry.name);
    if (entry.isDirectory()) {
      files.push(...siteFiles(folder, name));
    } else {
      files.push(name);
    }
  }
  return files.sort();
}

function compressedSizes(file) {
  const bytes = readFileSync(path.join(kSite, file));
  if (kAlreadyCompressed.has(path.extname(file))) {
    return { raw: bytes.length, brotli: bytes.length, gzip: bytes.length, sentAsIs: true };
  }
  const brotli = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length;
  const gzip = gzipSync(bytes, { level: 9 }).length;
  return { raw: bytes.length, brotli: Math.min(brotli, bytes.length), gzip: Math.min(gzip, bytes.length) };
}

// One visit in a new tab: the time to the first frame and the page's requests.
async function visit(browser, address) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const requests = new Map();
  cdp.on('Network.requestWillBeSent', ({ requestId, request }) => {
    requests.set(requestId, { url: request.url, bytes: 0, fromServiceWorker: false, failed: false });
  });
  cdp.on('Network.responseReceived', ({ requestId, response }) => {
    const request = requests.get(requestId);
    if (request) {
      request.fromServiceWorker = Boolean(response.fromServiceWorker);
      request.status = response.status;
    }
  });
  cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
    const request = requests.get(requestId);
    if (request) {
      request.bytes = encodedDataLength;
    }
  });
  cdp.on('Network.loadingFailed', ({ requestId }) => {
    const request = requests.get(requestId);
    if (request) {
      request.failed = true;
    }
  });
  await page.evaluateOnNewDocument(watchFirstFrame);
  await page.goto(`${address}index.html`);
  await page.waitForFunction(() => window.kelvoraFirstFrame && window.kelvoraFirstFrame.nextFrame,
                             { timeout: kVisitTimeoutMs, polling: 50 });
  // The service worker has kept the whole site once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  // What it fetched to keep it, by its own count.
  const keeper = await browser.waitForTarget((target) => target.type() === 'service_worker',
                                             { timeout: kVisitTimeoutMs });
  const worker = await keeper.worker();
  const kept = await worker.evaluate(() => performance.getEntriesByType('resource')
    .map((entry) => ({
      url: entry.name,
      bytes: entry.transferSize,
      // A file the page had just loaded is only asked after again (a 304 of
      // its headers alone); any other comes whole.
      whole: entry.transferSize > entry.encodedBodySize,
    })));
  // What the page fetches after its first frame too, if anything.
  await new Promise((resolve) => setTimeout(resolve, 500));
  const frame = await page.evaluate(() => window.kelvoraFirstFrame);
  const timing = await page.evaluate(() => {
    const navigation = performance.getEntriesByType('navigation')[0];
    return { responseEnd: navigation.responseEnd, domContentLoaded: navigation.domContentLoadedEventEnd };
  });
  await page.close();
  return { frame, timing, requests: [...requests.values()], kept };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

async function oneRun() {
  const server = await serve(kSite);
  const chromium = await launch();
  try {
    const first = await visit(chromium.browser, server.address);
    await server.stop();
    const offline = await visit(chromium.browser, server.address);
    return { first, offline };
  } finally {
    await chromium.stop();
    await server.stop();
  }
}

function pathOf(url) {
  return decodeURIComponent(new URL(url).pathname).replace(/^\//, '') || 'index.html';
}

async function main() {
  const runs = Math.max(1, Number.parseInt(process.argv[2] ?? '5', 10) || 5);
  const loadBefore = loadAverage();
  const results = [];
  for (let i = 0; i < runs; ++i) {
    results.push(await oneRun());
  }
  const loadAfter = loadAverage();
  const kb = (bytes) => (bytes / 1024).toFixed(1).padStart(8);

  // Sizes, per file of the site.
  const files = siteFiles(kSite);
  const sizes = Object.fromEntries(files.map((file) => [file, compressedSizes(file)]));
  const firstPaths = new Set(results[0].first.requests.map((r) => pathOf(r.url)));
  console.log(`The shipped site (${kSite}), ${files.length} files; load average ${loadBefore} before, ${loadAfter} after`);
  console.log(`${'file'.padEnd(28)} ${'raw KB'.padStart(8)} ${'brotli'.padStart(8)} ${'gzip'.padStart(8)}  first visit's page asks for it`);
  const total = { raw: 0, brotli: 0, gzip: 0 };
  const fetched = { raw: 0, brotli: 0, gzip: 0 };
  for (const file of files) {
    const s = sizes[file];
    const asked = firstPaths.has(file);
    console.log(`${file.padEnd(28)} ${kb(s.raw)} ${kb(s.brotli)} ${kb(s.gzip)}  ${asked ? 'yes' : ''}${s.sentAsIs ? ' (sent as it is)' : ''}`);
    for (const key of Object.keys(total)) {
      total[key] += s[key];
      fetched[key] += asked ? s[key] : 0;
    }
  }
  console.log(`${"what the page fetches".padEnd(28)} ${kb(fetched.raw)} ${kb(fetched.brotli)} ${kb(fetched.gzip)}`);
  console.log(`${"the whole site".padEnd(28)} ${kb(total.raw)} ${kb(total.brotli)} ${kb(total.gzip)}  (the service worker keeps it all)`);
  console.log('');

  // Every file the first visit fetched, the page's and the service
  // worker's, as sent and as a compressing server would send it.
  // The worker's own script, which the browser fetches for it, is in
  // neither count: it is added by its size.
  const fetchedFiles = (run) => [...run.first.requests.filter((r) => !r.fromServiceWorker),
                                 ...run.first.kept.filter((r) => r.whole)]
    .map((r) => pathOf(r.url)).concat(['sw.js']);
  const sent = (files) => {
    const sum = { raw: 0, brotli: 0, gzip: 0 };
    for (const file of files) {
      for (const key of Object.keys(sum)) {
        sum[key] += sizes[file] ? sizes[file][key] : 0;
      }
    }
    return sum;
  };
  const firstSent = sent(fetchedFiles(results[0]));
  console.log(`the first visit's page asked the network for: ${results[0].first.requests
    .filter((r) => !r.fromServiceWorker).map((r) => pathOf(r.url)).join(', ')}`);
  console.log(`its service worker fetched whole: ${results[0].first.kept.filter((r) => r.whole)
    .map((r) => pathOf(r.url)).join(', ')}`);
  console.log(`and asked after again (the page had them): ${results[0].first.kept.filter((r) => !r.whole)
    .map((r) => pathOf(r.url)).join(', ')}`);
  console.log('');
  console.log('run  first frame (ms): playing / next frame   transferred KB: page (CDP) + worker (its Resource Timing)'
              + '   offline: playing (ms), KB from the network, answered by the worker');
  results.forEach(({ first, offline }, i) => {
    const pageBytes = first.requests.reduce((sum, r) => sum + r.bytes, 0);
    const workerBytes = first.kept.reduce((sum, r) => sum + r.bytes, 0);
    const offlineNetwork = offline.requests.filter((r) => !r.fromServiceWorker)
      .reduce((sum, r) => sum + r.bytes, 0);
    const offlineFromWorker = offline.requests.filter((r) => r.fromServiceWorker).length;
    const failed = offline.requests.filter((r) => r.failed).length;
    console.log(`${String(i + 1).padStart(3)}  ${first.frame.playing.toFixed(1).padStart(8)} / ${first.frame.nextFrame.toFixed(1).padStart(8)}`
                + `     ${kb(pageBytes)} (${first.requests.length} requests) + ${kb(workerBytes)} (${first.kept.length})`
                + `   ${offline.frame.playing.toFixed(1).padStart(8)}, ${kb(offlineNetwork)}, ${offlineFromWorker} of ${offline.requests.length}${failed ? `, ${failed} failed` : ''}`);
  });
  const firsts = results.map((r) => r.first.frame.playing);
  const offlines = results.map((r) => r.offline.frame.playing);
  console.log(`first visit to the first frame: median ${median(firsts).toFixed(1)} ms, worst ${Math.max(...firsts).toFixed(1)} ms (goal <= 500 ms)`);
  console.log(`repeat visit offline:           median ${median(offlines).toFixed(1)} ms, worst ${Math.max(...offlines).toFixed(1)} ms`);
  console.log(`first visit compressed (goal <= 500 KB): the page's own files ${(fetched.brotli / 1024).toFixed(1)} KB brotli, `
              + `${(fetched.gzip / 1024).toFixed(1)} KB gzip; every file sent whole, the worker's copy of the rest of the site and its script included, `
              + `${(firstSent.brotli / 1024).toFixed(1)} KB brotli, ${(firstSent.gzip / 1024).toFixed(1)} KB gzip `
              + `(${(firstSent.raw / 1024).toFixed(1)} KB uncompressed)`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
