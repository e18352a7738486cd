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
// TaskDuration, the JS heap), and prints the table.
//   node bench/web/realtime.mjs [PAIRS]     (bench/web-realtime builds first)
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

async function playPair(browser, pid, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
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
    const cpu = {};
    for (const renderer of renderers(pid)) {
      cpu[renderer] = cpuMs(renderer);
    }
    const { metrics } = await cdp.send('Performance.getMetrics');
    const metric = Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
    marks[what] = { cpu, metric };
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
  pairs.forEach(({ game, reference, loadBefore, loadAfter }, i) => {
    console.log(`Run ${i + 1} of ${pairs.length}: the game in headless Chromium, ${game.clicks} clicks;`
                + ' then the bare reference loop on its recorded schedule, same page');
    console.log(`load average before ${loadBefore}, after ${loadAfter}`);
    console.log(`${pad('figure', 40)} ${'game'.padStart(10)} ${'reference'.padStart(10)} `
                + `${'ratio'.padStart(8)}  goal`);
    for (const [key, label, goal, ratio] of kRows) {
      const g = game[key];
      const r = reference[key];
      const shown = ratio && r ? `${(g / r).toFixed(2)}x` : '';
      console.log(`${pad(label, 40)} ${num(g)} ${num(r)} ${shown.padStart(8)}  ${goal}`);
    }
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
  const server = await serve(path.join(kRoot, 'build-web/bench-site'));
  const chromium = await launch();
  const pairs = [];
  try {
    for (let i = 0; i < count; ++i) {
      pairs.push(await playPair(chromium.browser, chromium.pid, server.address));
      console.error(`pair ${i + 1} of ${count} done`);
    }
  } finally {
    await chromium.stop();
    await server.stop();
  }
  report(pairs);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
