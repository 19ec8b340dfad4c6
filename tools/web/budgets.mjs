// Measures the browser site's budgets and prints them (a report, not a
// test): the site's size compressed, the time from a cold load of a local
// server to the game's first frame, and the processor time of the page's
// renderer process while a mission is flown at 40 frames per second.
// node tools/web/budgets.mjs [SITE_DIR]   (after tools/web/build.sh)
import { createRequire } from "node:module";
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { serveSite } from "./serve.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(join(repo, "tests/web/package.json"));
const { chromium } = require("playwright-core");
const site = resolve(process.argv[2] || join(repo, "build-web/site"));
const FLIGHT_SECONDS = 10;
const CLOCK_TICKS = 100;  // USER_HZ: /proc counts processor time in 1/100 s

function siteSize() {
  let raw = 0;
  let compressed = 0;
  for (const name of readdirSync(site)) {
    const bytes = readFileSync(join(site, name));
    raw += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, compressed };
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

// Processor ticks of each kind of Chromium process started with this profile.
function chromiumTicks(profile) {
  const all = processes();
  const roots = [...all].filter(([, p]) => p.cmdline.includes(profile) && !p.cmdline.includes("--type="))
    .map(([pid]) => pid);
  const ticks = { renderer: 0, gpu: 0, other: 0 };
  for (const [pid, p] of all) {
    let ancestor = pid;
    while (ancestor > 1 && !roots.includes(ancestor)) ancestor = all.get(ancestor)?.ppid ?? 0;
    if (ancestor <= 1) continue;
    if (p.cmdline.includes("--type=renderer")) ticks.renderer += p.cpu;
    else if (p.cmdline.includes("--type=gpu-process")) ticks.gpu += p.cpu;
    else ticks.other += p.cpu;
  }
  return ticks;
}

async function main() {
  statSync(join(site, "index.html"));
  const size = siteSize();
  const { server, url } = await serveSite(site);
  const profile = mkdtempSync(join(tmpdir(), "zerant-budget-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    viewport: { width: 1000, height: 700 },
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    const state = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._zerant_state())));
    await page.goto(url);
    await page.waitForSelector("body[data-ready='1']", { timeout: 60000 });
    const ready = await page.evaluate(() => performance.now());
    await page.click("#start");
    await page.waitForFunction(() => Module.zerantPage.firstFrameAt > 0);
    const firstFrame = await page.evaluate(() => Module.zerantPage.firstFrameAt);

    // Into a single mission, turning and thrusting the whole time.
    await page.keyboard.press("x");
    await page.waitForTimeout(300);
    const box = await page.locator("#canvas").boundingBox();
    const scale = box.width / 800;
    const click = async (index) => {
      const [l, t, r, b] = (await state()).MenuButtons[index].Bounds;
      await page.mouse.move(box.x + ((l + r) / 2) * scale, box.y + ((t + b) / 2) * scale);
      await page.waitForTimeout(150);
      await page.mouse.down();
      await page.mouse.up();
      await page.waitForTimeout(300);
    };
    await click(1);
    await click(4);
    await page.keyboard.down("ArrowLeft");
    await page.waitForTimeout(1000);
    const ticksBefore = (await state()).Tick;
    const before = chromiumTicks(profile);
    const started = Date.now();
    await page.waitForTimeout(FLIGHT_SECONDS * 1000);
    const after = chromiumTicks(profile);
    const seconds = (Date.now() - started) / 1000;
    const s = await state();
    await page.keyboard.up("ArrowLeft");
    const share = (kind) => (((after[kind] - before[kind]) / CLOCK_TICKS) / seconds * 100).toFixed(1);

    console.log(`site size: ${(size.raw / 1e6).toFixed(2)} MB, ${(size.compressed / 1e6).toFixed(2)} MB ` +
                "gzip-compressed (budget 10 MB)");
    console.log(`cold load: page ready after ${Math.round(ready)} ms, first frame ` +
                `${Math.round(firstFrame)} ms after navigation, clicked at once (budget 3000 ms)`);
    console.log(`in flight: ${((s.Tick - ticksBefore) / seconds).toFixed(1)} ticks per second ` +
                `(FramesPerSecond ${s.FramesPerSecond}), ${s.MenuActive ? "NOT " : ""}flying`);
    console.log(`processor: renderer ${share("renderer")} % of one core (budget 25 %), ` +
                `GPU process ${share("gpu")} %, browser and others ${share("other")} %`);
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

await main();
