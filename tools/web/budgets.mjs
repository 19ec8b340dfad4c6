// Measures the browser site's budgets and prints them (a report, not a
// test):
// - the site's size as a browser receives it (the brotli copies where there
//   are, budget 2 MB; gzip for comparison);
// - a cold load from a local server to the game's first frame, "Click to
//   play" clicked as soon as it shows (budget 1.5 s): the median of five
//   loads, each in a fresh profile, with the fastest;
// - the page's main-thread time per frame in flight (budget 2 ms), from a
//   trace of the renderer's main thread: every task it ran (the game's
//   passes, the browser's painting and compositing work for the page,
//   timers, input, garbage collection), split into frames at the end of
//   each task that presented one; the median, the 90th percentile and the
//   mean, for the canvas, for WebGL (forced where it is drawn in software)
//   and for the canvas with the processor slowed down four times;
// - the ticks a second of a mission flown by touch on an emulated mid-range
//   phone held sideways, with Chromium's processor slowed down four times
//   (budget 39.5 to 40.5, in every one of RUNS runs), and the processor time
//   of the page's renderer meanwhile.
// node tools/web/budgets.mjs [SITE_DIR] [--runs N] [--only size|load|frames|ticks]
//   [--profile]   (after tools/web/build.sh; --profile adds where the main
//   thread's time goes, by the trace's own event names)
import { createRequire } from "node:module";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { serveSite } from "./serve.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(join(repo, "tests/web/package.json"));
const { chromium, devices } = require("playwright-core");
// The words: a site folder, --runs N, --only PART, --profile.
const VALUED = ["--runs", "--only"];
const options = { runs: 10, only: "", profile: false, site: join(repo, "build-web/site") };
for (let i = 2; i < process.argv.length; i++) {
  const word = process.argv[i];
  if (VALUED.includes(word)) options[word.slice(2)] = process.argv[++i];
  else if (word === "--profile") options.profile = true;
  else options.site = word;
}
const site = resolve(options.site);
const RUNS = Number(options.runs);
const PHONE = "Galaxy A55 landscape";
const SLOWDOWN = 4;
const FLIGHT_SECONDS = 10;
// The budgets of the ticks (every slowed-down run within) and of the frame.
const TICK_RATE = { low: 39.5, high: 40.5 };
const FRAME_BUDGET_MS = 2;
const COLD_LOADS = 5;
const CLOCK_TICKS = 100;  // USER_HZ: /proc counts processor time in 1/100 s
const ARGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync"];

function siteSize() {
  let raw = 0;
  let sent = 0;
  let gzip = 0;
  // The top folder's files: the licence texts in licences/ are only read,
  // never downloaded by the game.
  for (const name of readdirSync(site)) {
    if (/\.(br|gz)$/.test(name) || !statSync(join(site, name)).isFile()) continue;
    const bytes = readFileSync(join(site, name));
    raw += bytes.length;
    const brotli = join(site, name + ".br");
    sent += existsSync(brotli) ? statSync(brotli).size : bytes.length;
    gzip += Math.min(bytes.length, gzipSync(bytes, { level: 9 }).length);
  }
  return { raw, sent, gzip };
}

function processes() {
  const all = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "latin1");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const cmdline = readFileSync(`/proc/${name}/cmdline`, "latin1").replace(/\0/g, " ");
      all.set(Number(name), { ppid: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]),
                              cmdline });
    } catch {
      // gone meanwhile
    }
  }
  return all;
}

// Processor ticks of the renderer processes started with this profile.
function rendererTicks(profile) {
  const all = processes();
  const roots = [...all].filter(([, p]) => p.cmdline.includes(profile) && !p.cmdline.includes("--type="))
    .map(([pid]) => pid);
  let ticks = 0;
  for (const [pid, p] of all) {
    let ancestor = pid;
    while (ancestor > 1 && !roots.includes(ancestor)) ancestor = all.get(ancestor)?.ppid ?? 0;
    if (ancestor > 1 && p.cmdline.includes("--type=renderer")) ticks += p.cpu;
  }
  return ticks;
}

async function withBrowser(options, work) {
  const profile = mkdtempSync(join(tmpdir(), "zerant-budget-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: ARGS,
    ...options });
  try {
    return await work(context, context.pages()[0] || (await context.newPage()), profile);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const state = (page) =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._zerant_state())));

async function coldLoad(url) {
  return withBrowser({ viewport: { width: 1280, height: 800 } }, async (context, page) => {
    await page.goto(url);
    await page.waitForSelector("body[data-ready='1']", { timeout: 60000 });
    const ready = await page.evaluate(() => performance.now());
    await page.click("#start");
    await page.waitForFunction(() => Module.zerantPage.firstFrameAt > 0);
    const firstFrame = await page.evaluate(() => Module.zerantPage.firstFrameAt);
    return { ready, firstFrame };
  });
}

// ---- The main thread's time per frame, from a trace ------------------

// The trace categories: the browser's top-level tasks and the page's marks;
// with --profile the timeline's own events too (which cost a little more).
const TRACED = ["toplevel", "blink.user_timing"];
const PROFILED = [...TRACED, "devtools.timeline", "disabled-by-default-devtools.timeline", "v8",
                  "disabled-by-default-v8.gc", "blink", "cc", "gpu", "viz", "skia"];
const FRAME_MARK = "zerant-frame";

async function startTrace(cdp, categories) {
  await cdp.send("Tracing.start", { transferMode: "ReturnAsStream",
                                    traceConfig: { includedCategories: categories,
                                                   recordMode: "recordAsMuchAsPossible" } });
}

async function endTrace(cdp) {
  const done = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.end");
  const { stream } = await done;
  let text = "";
  for (;;) {
    const chunk = await cdp.send("IO.read", { handle: stream, size: 1 << 20 });
    text += chunk.base64Encoded ? Buffer.from(chunk.data, "base64").toString() : chunk.data;
    if (chunk.eof) break;
  }
  await cdp.send("IO.close", { handle: stream });
  const trace = JSON.parse(text);
  return Array.isArray(trace) ? trace : trace.traceEvents;
}

// Overlapping intervals [start, end) joined, in order.
function joined(intervals) {
  const out = [];
  for (const [start, end] of [...intervals].sort((x, y) => x[0] - y[0])) {
    const last = out.at(-1);
    if (last && start <= last[1]) last[1] = Math.max(last[1], end);
    else out.push([start, end]);
  }
  return out;
}

// The busy time of `tasks` (joined, in order) within [from, to).
function busyBetween(tasks, from, to) {
  let busy = 0;
  for (const [start, end] of tasks) {
    if (end <= from) continue;
    if (start >= to) break;
    busy += Math.min(end, to) - Math.max(start, from);
  }
  return busy;
}

function spread(values) {
  const sorted = [...values].sort((x, y) => x - y);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { count: sorted.length, median: at(0.5), p90: at(0.9), max: sorted.at(-1),
           mean: sorted.reduce((sum, v) => sum + v, 0) / sorted.length };
}

// Each frame's main-thread time: the page's main thread is the one its
// frame marks are on; its top-level tasks are split at the end of each task
// that presented a frame, so a frame holds its own pass and everything the
// thread did since the one before (painting the last frame, input, timers,
// garbage collection). The first frame only opens the count.
function frameTimes(events) {
  const marks = events.filter((e) => e.name === FRAME_MARK && e.cat.includes("blink.user_timing"));
  if (marks.length < 3) throw new Error(`only ${marks.length} frames in the trace`);
  const { pid, tid } = marks[0];
  const tasks = joined(events.filter((e) => e.pid === pid && e.tid === tid && e.ph === "X" &&
                                     e.cat.split(",").includes("toplevel"))
    .map((e) => [e.ts, e.ts + (e.dur || 0)]));
  const ends = [];
  for (const mark of marks.filter((e) => e.pid === pid && e.tid === tid)) {
    const task = tasks.find(([start, end]) => start <= mark.ts && mark.ts <= end);
    const end = task ? task[1] : mark.ts;
    if (end !== ends.at(-1)) ends.push(end);
  }
  const times = [];
  for (let i = 1; i < ends.length; i++) times.push(busyBetween(tasks, ends[i - 1], ends[i]) / 1000);
  const seconds = (ends.at(-1) - ends[0]) / 1e6;
  const busy = busyBetween(tasks, ends[0], ends.at(-1)) / 1000;
  return { ...spread(times), seconds, busyShare: busy / (seconds * 1000), window: [ends[0], ends.at(-1)],
           pid, tid };
}

// Where the main thread's time goes, by the trace's event names: each
// event's own time (less the events inside it) on the page's main thread.
function profileOf(events, { pid, tid, window: [from, to] }, frames) {
  const own = new Map();
  const spans = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === "X" &&
                              e.ts >= from && e.ts + (e.dur || 0) <= to)
    .sort((x, y) => x.ts - y.ts || (y.dur || 0) - (x.dur || 0));
  const stack = [];
  const add = (name, time) => own.set(name, (own.get(name) || 0) + time);
  for (const e of spans) {
    while (stack.length && stack.at(-1).end <= e.ts) stack.pop();
    const end = e.ts + (e.dur || 0);
    if (stack.length) add(stack.at(-1).name, -(e.dur || 0));
    const name = e.name === "FunctionCall" && e.args?.data?.functionName
      ? `FunctionCall ${e.args.data.functionName}` : e.name;
    add(name, e.dur || 0);
    stack.push({ name, end });
  }
  return [...own].map(([name, time]) => [name, time / 1000 / frames])
    .filter(([, ms]) => ms >= 0.01).sort((x, y) => y[1] - x[1]).slice(0, 25);
}

// The script's functions by their own time per frame (the sampling
// profiler's; the wasm's functions by their names where the build keeps them).
function functionsOf(profile, frames) {
  const own = new Map();
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const steps = profile.timeDeltas;
  for (let i = 0; i < profile.samples.length; i++) {
    const node = byId.get(profile.samples[i]);
    const f = node.callFrame;
    const name = `${f.functionName || "(anonymous)"} ${f.url.replace(/^.*\//, "")}:${f.lineNumber + 1}`;
    const time = (steps[i + 1] ?? 0) / 1000;
    own.set(name, (own.get(name) || 0) + time);
  }
  return [...own].map(([name, time]) => [name, time / frames])
    .filter(([, t]) => t >= 0.01).sort((x, y) => y[1] - x[1]).slice(0, 25);
}

// ---- The phone in flight ---------------------------------------------

// Flies a single mission by touch on the emulated phone; `measure` gets the
// page and its DevTools session while it flies.
async function phoneFlight(url, { slowdown = 1, webgl = false, onPage = false } = {}, measure) {
  return withBrowser({ ...devices[PHONE] }, async (context, page, profile) => {
    if (webgl) await context.addInitScript(() => { window.zerantWebGLAnyway = true; });
    if (onPage) await context.addInitScript(() => { window.zerantCanvasOnPage = true; });
    const cdp = await context.newCDPSession(page);
    const touch = async (type, points) =>
      cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    const centre = async (locator) => {
      const box = await locator.boundingBox();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    };
    const tapFrame = async (x, y) => {
      const box = await page.locator("#screen").boundingBox();
      await page.touchscreen.tap(box.x + (x * box.width) / 800, box.y + (y * box.height) / 600);
      await page.waitForTimeout(400);
    };
    const tapButton = async (index) => {
      const [l, t, r, b] = (await state(page)).MenuButtons[index].Bounds;
      await tapFrame((l + r) / 2, (t + b) / 2);
    };
    await page.goto(url);
    await page.waitForSelector("body[data-ready='1']", { timeout: 60000 });
    await page.tap("#start");
    await page.waitForTimeout(500);
    await tapFrame(400, 300);  // skips the intro
    await tapButton(1);  // single mission
    await tapButton(4);  // start
    if ((await state(page)).MenuActive) throw new Error("the mission did not start");
    const presenter = await page.evaluate(() => Module.zerantPage.presenter());
    if (slowdown !== 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
    // Turning the whole time, with a thumb on the control.
    const left = await centre(page.getByRole("button", { name: "Turn left", exact: true }));
    await touch("touchStart", [{ x: left.x, y: left.y, id: 1 }]);
    await page.waitForTimeout(1000);
    const result = { presenter, ...(await measure(page, cdp, profile)) };
    result.flying = !(await state(page)).MenuActive;
    await touch("touchEnd", []);
    return result;
  });
}

// The ticks a second over the flight, and the renderer's processor time:
// the tick and the page's clock read together, so the time the reading
// itself takes (long with the processor slowed down) counts on both sides.
async function tickRate(page, cdp, profile) {
  const read = () => page.evaluate(() =>
    [JSON.parse(Module.UTF8ToString(Module._zerant_state())).Tick, performance.now()]);
  const [ticksBefore, before] = await read();
  const cpuBefore = rendererTicks(profile);
  const started = Date.now();
  await page.waitForTimeout(FLIGHT_SECONDS * 1000);
  const cpuAfter = rendererTicks(profile);
  const cpuSeconds = (Date.now() - started) / 1000;
  const [ticksAfter, after] = await read();
  return { rate: (ticksAfter - ticksBefore) / ((after - before) / 1000),
           renderer: ((cpuAfter - cpuBefore) / CLOCK_TICKS / cpuSeconds) * 100 };
}

// The main thread's time per frame over the flight, each frame marked in
// the trace as the page presents it; and the game's passes' own share (its
// tick, and the frame handed to the page), timed around each.
async function mainThreadPerFrame(page, cdp, profile) {
  await page.evaluate((mark) => {
    const presented = Module.zerantPage.framePresented;
    Module.zerantPage.framePresented = () => {
      presented();
      performance.mark(mark);
    };
    const pass = Module._zerant_pass;
    window.zerantPassTime = 0;
    Module._zerant_pass = () => {
      const started = performance.now();
      pass();
      window.zerantPassTime += performance.now() - started;
    };
  }, FRAME_MARK);
  const passTimeBefore = await page.evaluate(() => window.zerantPassTime);
  const cpuBefore = rendererTicks(profile);
  const before = await state(page);
  const framesBefore = await page.evaluate(() => Module.zerantPage.frames);
  const started = Date.now();
  if (options.profile) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
    await cdp.send("Profiler.start");
  }
  await startTrace(cdp, options.profile ? PROFILED : TRACED);
  await page.waitForTimeout(FLIGHT_SECONDS * 1000);
  const events = await endTrace(cdp);
  const samples = options.profile ? (await cdp.send("Profiler.stop")).profile : null;
  const after = await state(page);
  const framesAfter = await page.evaluate(() => Module.zerantPage.frames);
  const passTime = await page.evaluate(() => window.zerantPassTime) - passTimeBefore;
  const seconds = (Date.now() - started) / 1000;
  const cpu = rendererTicks(profile) - cpuBefore;
  const frames = frameTimes(events);
  return {
    frames,
    // Frames shown and ticks run over the same time, as a rate.
    frameRate: (framesAfter - framesBefore) / seconds,
    passes: passTime / (framesAfter - framesBefore),
    renderer: (cpu / CLOCK_TICKS / seconds) * 100,
    tickRate: (after.Tick - before.Tick) / seconds,
    profile: options.profile ? profileOf(events, frames, frames.count) : null,
    functions: samples ? functionsOf(samples, frames.count) : null,
  };
}

function loadAverage() {
  return readFileSync("/proc/loadavg", "latin1").split(" ").slice(0, 3).join(" ");
}

async function browserVersion(url) {
  return withBrowser({}, async (context, page) => {
    const cdp = await context.newCDPSession(page);
    return (await cdp.send("Browser.getVersion")).product;
  });
}

const ms = (value) => value.toFixed(2);

async function main() {
  statSync(join(site, "index.html"));
  const part = (name) => !options.only || options.only === name;
  const { server, url } = await serveSite(site);
  try {
    console.log(`${await browserVersion(url)}, headless; load average ${loadAverage()}`);
    if (part("size")) {
      const size = siteSize();
      const mb = (bytes) => (bytes / 1e6).toFixed(2);
      console.log(`site size: ${mb(size.raw)} MB, ${mb(size.sent)} MB as sent (brotli), ` +
                  `${mb(size.gzip)} MB gzip-compressed (budget 2 MB)`);
    }
    if (part("load")) {
      const loads = [];
      for (let i = 0; i < COLD_LOADS; i++) loads.push(await coldLoad(url));
      const median = (key) => loads.map((l) => l[key]).sort((a, b) => a - b)[COLD_LOADS >> 1];
      const fastest = Math.min(...loads.map((l) => l.firstFrame));
      console.log(`cold load (median of ${COLD_LOADS}): page ready after ${Math.round(median("ready"))} ms, ` +
                  `first frame ${Math.round(median("firstFrame"))} ms after navigation, clicked at once ` +
                  `(fastest ${Math.round(fastest)} ms; budget 1500 ms)`);
    }
    if (part("frames")) {
      const slower = `processor ${SLOWDOWN}x slower`;
      for (const [what, setting] of [
        ["canvas", {}], ["canvas on the page's thread", { onPage: true }],
        ["WebGL (forced)", { webgl: true }], [`canvas, ${slower}`, { slowdown: SLOWDOWN }],
        [`canvas on the page's thread, ${slower}`, { slowdown: SLOWDOWN, onPage: true }]]) {
        const load = loadAverage();
        const r = await phoneFlight(url, setting, mainThreadPerFrame);
        const f = r.frames;
        console.log(`main thread per frame in flight, ${what} (${r.presenter}): median ${ms(f.median)} ms, ` +
                    `p90 ${ms(f.p90)}, mean ${ms(f.mean)}, max ${ms(f.max)} over ${f.count} frames ` +
                    `(busy ${(100 * f.busyShare).toFixed(1)} % of ${f.seconds.toFixed(1)} s), the game's ` +
                    `passes ${ms(r.passes)} ms of it on average; renderer ${r.renderer.toFixed(1)} % of ` +
                    "one core; " +
                    `${r.frameRate.toFixed(1)} frames and ${r.tickRate.toFixed(1)} ticks a second; ` +
                    `budget ${FRAME_BUDGET_MS} ms unslowed; load ${load}${r.flying ? "" : "; NOT flying"}`);
        if (r.profile) {
          console.log("  by trace event, own time per frame:");
          for (const [name, time] of r.profile) console.log(`    ${ms(time).padStart(6)} ms  ${name}`);
          console.log("  by function (sampled), own time per frame:");
          for (const [name, time] of r.functions) console.log(`    ${ms(time).padStart(6)} ms  ${name}`);
        }
      }
    }
    if (part("ticks")) {
      const rates = [];
      for (let i = 0; i < RUNS; i++) {
        const load = loadAverage();
        const r = await phoneFlight(url, { slowdown: SLOWDOWN }, tickRate);
        rates.push(r.rate);
        console.log(`${PHONE}, processor ${SLOWDOWN}x slower, in flight by touch, run ${i + 1}: ` +
                    `${r.rate.toFixed(2)} ticks a second, renderer ${r.renderer.toFixed(1)} % of one ` +
                    `core, load ${load}${r.flying ? "" : "; NOT flying"}`);
      }
      const within = rates.filter((rate) => rate >= TICK_RATE.low && rate <= TICK_RATE.high).length;
      const s = spread(rates);
      console.log(`ticks a second, ${SLOWDOWN}x slower: ${within} of ${RUNS} runs within ` +
                  `${TICK_RATE.low} to ${TICK_RATE.high}; median ${s.median.toFixed(2)}, ` +
                  `lowest ${Math.min(...rates).toFixed(2)}, highest ${s.max.toFixed(2)}`);
    }
  } finally {
    server.close();
  }
}

await main();
