// SPDX-License-Identifier: GPL-3.0-or-later
// The browser game on real time in Debian's headless Chromium: build-web/
// bench-site/ served on 127.0.0.1, each pair a fresh browser context (so
// an empty ranking, as the desktop benchmark's fresh file) in which the
// benchmark's module plays a whole game on the browser's clock and then
// runs the bare reference loop on that game's recorded timer schedule, on
// the same page and the same wait. The module gives each run's ticks, end
// and memory; this driver adds the page's renderer process's CPU time from
// /proc at the moments the module marks (and CDP's Performance metrics at
// the same moments: the renderer's ProcessTime, the main thread's
// TaskDuration, the JS heap). After each pair, in a fresh context of its
// own, the plain canvas animation of bench/web/plain/ runs for a minute,
// its CPU taken the same way, and the table puts the three side by side.
//   node bench/web/realtime.mjs [PAIRS [SITE]]   (bench/web-realtime builds first;
//                                             SITE: another build of the bench site)
import path from 'node:path';
import { cpuMs, kRoot, launch, loadAverage, renderers, serve } from './browser.mjs';

const kRoundMs = 60000;
const kRunTimeoutMs = 240000;

function parseRun(lines, name) {
  const at = lines.indexOf(`kelvora-bench ${name}`);
  if (at < 0) {
    return null;
  }
  const values = {};
  for (let i = at + 1; i < lines.length && lines[i] !== 'kelvora-bench end'; ++i) {
    const [key, value] = lines[i].split(' ');
    values[key] = Number(value);
  }
  return values;
}

// Each renderer process's CPU time from /proc, and CDP's Performance
// metrics, at this moment.
async function sample(pid, cdp) {
  const cpu = {};
  for (const renderer of renderers(pid)) {
    cpu[renderer] = cpuMs(renderer);
  }
  const { metrics } = await cdp.send('Performance.getMetrics');
  const metric = Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
  return { cpu, metric };
}

// A page in a fresh browser context, with CDP's Performance metrics on.
async function openPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  return { context, page, cdp };
}

async function playPair(browser, pid, address) {
  const { context, page, cdp } = await openPage(browser);
  const lines = [];
  let finished;
  const done = new Promise((resolve) => {
    finished = resolve;
  });
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    if (text === 'kelvora-bench done' || text.startsWith('kelvora-bench failed')) {
      finished();
    }
  });
  page.on('pageerror', (error) => {
    lines.push(`kelvora-bench failed: ${error.message}`);
    finished();
  });
  const marks = {};
  await page.exposeFunction('kelvoraBenchMark', async (what) => {
    marks[what] = await sample(pid, cdp);
  });
  const loadBefore = loadAverage();
  await page.goto(`${address}index.html`);
  const timeout = new Promise((resolve) => setTimeout(() => resolve('timeout'), kRunTimeoutMs));
  if ((await Promise.race([done, timeout])) === 'timeout') {
    lines.push('kelvora-bench failed: no end within the time allowed');
  }
  const loadAfter = loadAverage();
  const dialogs = await page.evaluate(() => window.kelvoraBench && {
    dialogs: kelvoraBench.dialogs, marks: kelvoraBench.marks, opened: kelvoraBench.opened,
  });
  await context.close();
  const failed = lines.find((line) => line.startsWith('kelvora-bench failed'));
  if (failed) {
    throw new Error(`${failed}\n${lines.slice(-20).join('\n')}`);
  }
  const game = parseRun(lines, 'game');
  const reference = parseRun(lines, 'reference');
  // The page's renderer: the one that spent the most over the game.
  const rendererCpu = (from, to) => {
    let best = NaN;
    for (const renderer of Object.keys(marks[to].cpu)) {
      const spent = marks[to].cpu[renderer] - (marks[from].cpu[renderer] ?? NaN);
      if (!(spent <= best)) {
        best = spent;
      }
    }
    return best;
  };
  const share = (cpu, run) => (100 * cpu) / (kRoundMs + run.end_ms);
  for (const [run, name] of [[game, 'game'], [reference, 'reference']]) {
    const from = marks[`${name}-start`];
    const to = marks[`${name}-end`];
    run.cpu_percent = share(rendererCpu(`${name}-start`, `${name}-end`), run);
    run.process_time_percent = share(1000 * (to.metric.ProcessTime - from.metric.ProcessTime), run);
    run.task_percent = share(1000 * (to.metric.TaskDuration - from.metric.TaskDuration), run);
    run.js_heap_mb = to.metric.JSHeapUsedSize / (1024 * 1024);
  }
  const endAt = dialogs.marks['game-end'];
  game.dialogs = dialogs.dialogs.map((d, i) => {
    const opened = dialogs.opened[i] ?? { at: NaN, took: NaN };
    return `${d.kind} asked for at end + ${(opened.at - endAt).toFixed(1)} ms (opening it took `
           + `${opened.took.toFixed(1)} ms), seen at end + ${(d.opened - endAt).toFixed(0)} ms, `
           + `answered ${(d.answered - d.opened).toFixed(0)} ms later`;
  });
  // The ticks more than 3 ms late: how many before the end, and the worst
  // of them; each one from 20 ms before the end's tick on.
  const late = lines.indexOf('kelvora-bench late-ticks');
  let before = 0;
  let worstBefore = 0;
  const near = [];
  for (let i = late + 1; late >= 0 && i < lines.length && lines[i] !== 'kelvora-bench end'; ++i) {
    const [afterEnd, ms] = lines[i].split(' ').map(Number);
    if (afterEnd < -20) {
      before += 1;
      worstBefore = Math.max(worstBefore, ms);
    } else {
      near.push(`${ms.toFixed(1)} ms at end ${afterEnd >= 0 ? '+' : ''}${afterEnd} ms`);
    }
  }
  game.lateTicks = `${before} before the end (the latest ${worstBefore.toFixed(1)} ms); `
                   + `from 20 ms before the end's tick on: ${near.join(', ') || 'none'}`;
  return { game, reference, loadBefore, loadAfter };
}

// The plain animation (bench/web/plain/), in a fresh context of its own: the
// renderer's CPU over a minute of it, from a second after it starts, taken
// as the game's is.
async function playPlain(browser, pid, address) {
  const { context, page, cdp } = await openPage(browser);
  const mark = async () => {
    const { cpu, metric } = await sample(pid, cdp);
    const frames = await page.evaluate(() => window.plainFrames);
    return { cpu, metric, frames, at: performance.now() };
  };
  const loadBefore = loadAverage();
  await page.goto(`${address}index.html`);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const from = await mark();
  await new Promise((resolve) => setTimeout(resolve, kRoundMs));
  const to = await mark();
  const loadAfter = loadAverage();
  await context.close();
  let spent = NaN;
  for (const renderer of Object.keys(to.cpu)) {
    const used = to.cpu[renderer] - (from.cpu[renderer] ?? NaN);
    if (!(used <= spent)) {
      spent = used;
    }
  }
  const wall = to.at - from.at;
  const share = (ms) => (100 * ms) / wall;
  return {
    cpu_percent: share(spent),
    process_time_percent: share(1000 * (to.metric.ProcessTime - from.metric.ProcessTime)),
    task_percent: share(1000 * (to.metric.TaskDuration - from.metric.TaskDuration)),
    js_heap_mb: to.metric.JSHeapUsedSize / (1024 * 1024),
    frames_per_second: (1000 * (to.frames - from.frames)) / wall,
    loadBefore,
    loadAfter,
  };
}

const kRows = [
  ['median_ms', 'tick off its due time, median (ms)', '<= 1; 1.5x', true],
  ['p99_ms', 'tick off its due time, 99th pct (ms)', '<= 3', true],
  ['worst_ms', 'tick off its due time, worst (ms)', '<= 5', true],
  ['earliest_ms', '  earliest tick (ms, negative = early)', '', false],
  ['latest_after_end_ms', '  the latest came, after the end (ms)', '', false],
  ['worst_from_end_ms', "worst from the end's tick on (ms)", '<= 5', true],
  ['end_ms', 'end against Start + 60000 ms (ms)', 'within 2', false],
  ['cpu_percent', 'CPU, renderer /proc (% of a core)', '', true],
  ['process_time_percent', '  CDP ProcessTime (% of a core)', '', true],
  ['task_percent', '  CDP TaskDuration (% of a core)', '', true],
  ['peak_mb', 'wasm memory (MB)', '', false],
  ['js_heap_mb', 'JS heap used (MB)', '', false],
  ['ticks', 'timer ticks', '', false],
];

function report(pairs) {
  const pad = (text, width) => String(text).padEnd(width);
  const num = (value) => (Number.isFinite(value) ? value.toFixed(3) : '-').padStart(10);
  pairs.forEach(({ game, reference, plain, loadBefore, loadAfter }, i) => {
    console.log(`Run ${i + 1} of ${pairs.length}: the game in headless Chromium, ${game.clicks} clicks;`
                + ' then the bare reference loop on its recorded schedule, same page;'
                + ' then the plain animation for a minute, a page of its own');
    console.log(`load average before ${loadBefore}, after ${loadAfter}; the plain animation's: `
                + `before ${plain.loadBefore}, after ${plain.loadAfter}`);
    console.log(`${pad('figure', 40)} ${'game'.padStart(10)} ${'reference'.padStart(10)} `
                + `${'ratio'.padStart(8)} ${'plain'.padStart(10)} ${'game/plain'.padStart(10)}  goal`);
    for (const [key, label, goal, ratio] of kRows) {
      const g = game[key];
      const r = reference[key];
      const p = plain[key];
      const shown = ratio && r ? `${(g / r).toFixed(2)}x` : '';
      const toPlain = p ? `${(g / p).toFixed(2)}x` : '';
      console.log(`${pad(label, 40)} ${num(g)} ${num(r)} ${shown.padStart(8)} ${num(p)} `
                  + `${toPlain.padStart(10)}  ${goal}`);
    }
    console.log(`${pad('plain animation, frames a second', 40)} ${''.padStart(10)} ${''.padStart(10)} `
                + `${''.padStart(8)} ${num(plain.frames_per_second)}`);
    console.log(`${pad("ticks off the game's schedule", 40)} ${''.padStart(10)} `
                + `${num(reference.schedule_differences)}`);
    for (const k of [1, 2, 3]) {
      console.log(`${pad(`latest tick ${k}: ms late, at ms after the end`, 40)} `
                  + `${num(game[`late${k}_ms`])} ${num(reference[`late${k}_ms`])}   `
                  + `at ${game[`late${k}_after_end_ms`]} / ${reference[`late${k}_after_end_ms`]}`);
    }
    console.log(`the end's dialogs: ${game.dialogs.join('; ')}`);
    console.log(`the game's ticks more than 3 ms late: ${game.lateTicks}`);
    console.log('');
  });
}

async function main() {
  const count = Math.max(1, Number.parseInt(process.argv[2] ?? '1', 10) || 1);
  const site = path.resolve(process.argv[3] ?? path.join(kRoot, 'build-web/bench-site'));
  const server = await serve(site);
  const plainServer = await serve(path.join(kRoot, 'bench/web/plain'));
  const chromium = await launch();
  const pairs = [];
  try {
    for (let i = 0; i < count; ++i) {
      const pair = await playPair(chromium.browser, chromium.pid, server.address);
      pair.plain = await playPlain(chromium.browser, chromium.pid, plainServer.address);
      pairs.push(pair);
      console.error(`pair ${i + 1} of ${count} done`);
    }
  } finally {
    await chromium.stop();
    await plainServer.stop();
    await server.stop();
  }
  report(pairs);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
