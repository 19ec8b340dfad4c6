// Measures the browser site's budgets and prints them (a report, not a
// test):
// - the site's size as a browser receives it (the brotli copies where there
//   are, budget 2 MB; gzip for comparison);
// - a cold load from a local server to the game's first frame, "Click to
//   play" clicked as soon as it shows (budget 1.5 s): the median of five
//   loads, each in a fresh profile, with the fastest;
// - the ticks a second of a mission flown by touch on an emulated mid-range
//   phone held sideways, with Chromium's processor slowed down four times
//   (budget 40), and the processor time of the page's renderer meanwhile.
// node tools/web/budgets.mjs [SITE_DIR]   (after tools/web/build.sh)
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
const site = resolve(process.argv[2] || join(repo, "build-web/site"));
const PHONE = "Galaxy A55 landscape";
const SLOWDOWN = 4;
const FLIGHT_SECONDS = 10;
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

async function phoneFlight(url) {
  return withBrowser({ ...devices[PHONE] }, async (context, page, profile) => {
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
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: SLOWDOWN });
    // Turning the whole time, with a thumb on the control.
    const left = await centre(page.getByRole("button", { name: "Turn left", exact: true }));
    await touch("touchStart", [{ x: left.x, y: left.y, id: 1 }]);
    await page.waitForTimeout(1000);
    const ticksBefore = (await state(page)).Tick;
    const cpuBefore = rendererTicks(profile);
    const started = Date.now();
    await page.waitForTimeout(FLIGHT_SECONDS * 1000);
    const cpuAfter = rendererTicks(profile);
    const seconds = (Date.now() - started) / 1000;
    const s = await state(page);
    await touch("touchEnd", []);
    return {
      rate: (s.Tick - ticksBefore) / seconds,
      flying: !s.MenuActive,
      renderer: ((cpuAfter - cpuBefore) / CLOCK_TICKS / seconds) * 100,
    };
  });
}

async function main() {
  statSync(join(site, "index.html"));
  const size = siteSize();
  const { server, url } = await serveSite(site);
  try {
    const loads = [];
    for (let i = 0; i < COLD_LOADS; i++) loads.push(await coldLoad(url));
    const median = (key) => loads.map((l) => l[key]).sort((a, b) => a - b)[COLD_LOADS >> 1];
    const fastest = Math.min(...loads.map((l) => l.firstFrame));
    const flight = await phoneFlight(url);
    const mb = (bytes) => (bytes / 1e6).toFixed(2);
    console.log(`site size: ${mb(size.raw)} MB, ${mb(size.sent)} MB as sent (brotli), ` +
                `${mb(size.gzip)} MB gzip-compressed (budget 2 MB)`);
    console.log(`cold load (median of ${COLD_LOADS}): page ready after ${Math.round(median("ready"))} ms, ` +
                `first frame ${Math.round(median("firstFrame"))} ms after navigation, clicked at once ` +
                `(fastest ${Math.round(fastest)} ms; budget 1500 ms)`);
    console.log(`${PHONE}, processor ${SLOWDOWN}x slower, in flight by touch: ` +
                `${flight.rate.toFixed(1)} ticks per second (budget 40), ` +
                `${flight.flying ? "" : "NOT "}flying; renderer ${flight.renderer.toFixed(1)} % ` +
                "of one core");
  } finally {
    server.close();
  }
}

await main();
