// Plays the browser build as players would, in three browsers, each from
// Debian's own packages (engines.mjs): Chromium, Firefox and WebKit.
// In each, on a desktop: "Click to play", the intro, the main menu (the same
// frame as the native game's), a single mission flown with Up and Space, Esc;
// a campaign mission won and a reload that keeps it; the storage refusing a
// save; the gear's settings panel; Exit; the picture filling a 1920 x 1080
// window, the keys after a click on the border and the ticks per second; the
// game started again with the network off; on a first visit every file
// downloaded once. Flights: one flown by the native game played from a link
// (offline) and dropped on the page, one flown in the page played by the
// native game, each to the same world. Any error the page records (its
// console's errors, uncaught exceptions, unhandled rejections) fails the
// test it happened in.
// In Chromium only: as a phone held sideways (touch only: the touch
// emulation is Chromium's): taps through the menus, the mission flown with
// the on-screen controls, Back, the controls hidden by a key, the hint to
// turn a phone held upright; the progress bar on a slow network (the
// network's throttling is Chromium's).
// What the player sees is read from the frame the page shows and from
// screenshots of the page. The game's state (tools of the page:
// Module._zerant_state) only says when to look.
//
// Needs the site (tools/web/build.sh) and the native zerant-replay of the
// same data; ZERANT_SITE, ZERANT_STAGE, ZERANT_REPLAY, CHROMIUM, FIREFOX,
// MINIBROWSER and WEBKIT_DRIVER override where they are. ZERANT_ENGINES
// chooses the browsers (chromium,firefox,webkit by default);
// ZERANT_SITE_CHECKS=0 leaves out the checks of the site's files that need no
// browser. npm test (run.mjs) runs each browser in turn and times it.
import { after, afterEach, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { devices } from "playwright-core";

import { serveSite } from "../../tools/web/serve.mjs";
import { ENGINES, PROGRAMS, launchEngine, shutdownEngines } from "./engines.mjs";
import { state, waitForState } from "./game-state.mjs";
import { readPng } from "./png.mjs";
import { serveTestSite } from "./test-server.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.ZERANT_SITE || join(repo, "build-web/site");
const stage = process.env.ZERANT_STAGE || join(repo, "build-web/stage/zerant");
const replay = process.env.ZERANT_REPLAY || join(repo, "build/zerant-replay");
const artifacts = join(repo, "build-web/test-output");
const engines = (process.env.ZERANT_ENGINES || ENGINES.join(",")).split(",")
  .map((name) => name.trim()).filter(Boolean);
const siteChecks = process.env.ZERANT_SITE_CHECKS !== "0";

const FRAME_WIDTH = 800;
const FRAME_HEIGHT = 600;
// The panel's energy bar: blue, one pixel per unit, from x 7 on rows 551..561.
const ENERGY_BAR = { x: 7, y: 556, rgb: [0, 0, 255] };
const BUTTON = { campaign: 0, single: 1, exit: 3, start: 4, nextShip: 7, nextMission: 9 };
// The on-screen controls by their accessible names.
const CONTROL = { left: "Turn left", right: "Turn right", thrust: "Thrust", fire: "Fire",
                  back: "Back" };
// The ticks a second the game's 25 ms interval asks for.
const TICK_RATE = { low: 39.5, high: 40.5 };
// How far a canvas filtered without a graphics card may stray from the
// desktop's enlargement (its weights are sixteenths, not 256ths).
const CANVAS_FILTER_SLACK = 16;
const DESKTOP = { width: 1000, height: 700 };
// Whether the browser has sound to play on here: Chromium and WebKit play
// without a sound server; Firefox needs one (PulseAudio or PipeWire), and
// none runs here, so its audio context stays suspended.
const SOUND = { chromium: true, firefox: false, webkit: true };

let server;
let url;
const scratch = [];

before(async () => {
  for (const name of engines) assert.ok(ENGINES.includes(name), `no browser engine "${name}"`);
  const needed = [["site", join(site, "index.html")], ["zerant-replay", replay],
                  ["data tree", stage]];
  for (const name of engines) for (const program of PROGRAMS[name]) needed.push([name, program]);
  for (const [what, path] of needed) {
    assert.ok(existsSync(path), `${what} not found at ${path} (tools/web/build.sh builds the ` +
                                "site, tools/setup.sh --web installs the browsers)");
  }
  server = await serveTestSite(site);
  url = server.url;
});

after(async () => {
  server?.close();
  await shutdownEngines();
  for (const folder of scratch) rmSync(folder, { recursive: true, force: true });
});

// The desktop's sharp enlargement along one axis: output pixel i mixes
// source pixels first and second, weight 256ths of the second.
function stretchTaps(sourceSize, targetSize, prescale) {
  const enlarged = prescale * sourceSize;
  const twice = 2 * targetSize;
  const taps = [];
  for (let i = 0; i < targetSize; i++) {
    const numerator = (2 * i + 1) * enlarged - targetSize;
    const left = Math.floor(numerator / twice);
    if (left < 0 || left >= enlarged - 1) {
      const edge = left < 0 ? 0 : sourceSize - 1;
      taps.push({ first: edge, second: edge, weight: 0 });
      continue;
    }
    const first = Math.floor(left / prescale);
    const second = Math.floor((left + 1) / prescale);
    const weight = first === second ? 0 : Math.floor(((numerator - left * twice) * 256 + targetSize) / twice);
    taps.push({ first, second, weight });
  }
  return taps;
}

// A browser of a new profile (so the offline copy and the kept files are its
// own): { tab, setOffline(on), close() }, and Playwright's context in Chromium.
function openBrowser(engine, options = {}) {
  return launchEngine(engine, { viewport: DESKTOP, server, ...options });
}

// The errors the page recorded since the last look fail the test; a test
// that failed anyway shows them.
async function checkPageErrors(tab, failed) {
  const errors = tab ? await tab.takeErrors() : [];
  if (failed) {
    for (const error of errors) console.error(`page error (${tab.engine}): ${error}`);
    return;
  }
  assert.deepEqual(errors, [], "the page recorded errors");
}

// A test whose page must record no error.
function pageTest(name, tabOf, body) {
  test(name, async () => {
    try {
      await body();
    } catch (error) {
      await checkPageErrors(tabOf(), true).catch(() => {});
      throw error;
    }
    await checkPageErrors(tabOf(), false);
  });
}

async function openAndStart(page, query = "", { tap = false } = {}) {
  // An address that differs from the page's own only after "#" loads no page.
  if (query.startsWith("#")) await page.goto("about:blank");
  await page.goto(url + "index.html" + query);
  await page.waitForSelector("body[data-ready='1']", { timeout: 60000 });
  if (tap) await page.page.tap("#start");
  else await page.click("#start");
  await waitForState(page, "the first frame", (s) => s.Tick >= 1);
  const dialog = await page.isVisible("#dialog");
  assert.equal(dialog, false, "a message box is open: " + (await page.textContent("#dialog-text")));
}

// The state of the sound's audio context once the game runs ("running", or
// "suspended" where the browser has no sound server to play on).
function soundState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
                              ? Module.SDL2.audioContext.state : "none"));
}

async function toMainMenu(page) {
  await page.keyboard.press("x");  // skips the intro
  await waitForState(page, "the main menu", (s) => !s.IntroRunning && s.MenuButtons[0].Bounds[2] > 0);
}

// The frame's own pixels (RGBA) and the tick they show, read in one go
// between two passes of the game.
async function canvasFrame(page) {
  const frame = await page.evaluate(() => {
    const { width, height, rgba: pixels } = Module.zerantPage.framePixels();
    let text = "";
    for (let i = 0; i < pixels.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    }
    const s = JSON.parse(Module.UTF8ToString(Module._zerant_state()));
    return { width, height, tick: s.Tick, base64: btoa(text) };
  });
  return { ...frame, rgba: Buffer.from(frame.base64, "base64") };
}

// Where a frame position shows on the page (CSS pixels).
async function pagePoint(page, x, y) {
  const box = await page.boundingBox("#screen");
  return { x: box.x + (x * box.width) / FRAME_WIDTH, y: box.y + (y * box.height) / FRAME_HEIGHT };
}

async function buttonCentre(page, index) {
  const [left, top, right, bottom] = (await state(page)).MenuButtons[index].Bounds;
  assert.ok(right > left && bottom > top, `button ${index} has no area yet`);
  return pagePoint(page, (left + right) / 2, (top + bottom) / 2);
}

async function clickButton(page, index) {
  const point = await buttonCentre(page, index);
  // The game clicks where the pointer was at its last frame, as a player's
  // hand gets there before it presses.
  await page.mouse.move(point.x, point.y);
  await page.waitForTimeout(150);
  await page.mouse.down();
  await page.mouse.up();
}

function energyBarLength(frame) {
  let length = 0;
  for (let x = ENERGY_BAR.x; x < FRAME_WIDTH; x++) {
    const i = (ENERGY_BAR.y * frame.width + x) * 4;
    const [r, g, b] = ENERGY_BAR.rgb;
    if (frame.rgba[i] !== r || frame.rgba[i + 1] !== g || frame.rgba[i + 2] !== b) break;
    length++;
  }
  return length;
}

function sounds(s, pattern) {
  return s.SoundLog.filter(([, name]) => pattern.test(name)).length;
}

function nativeShot(ticks) {
  mkdirSync(artifacts, { recursive: true });
  const shot = join(artifacts, `native-tick-${ticks}.png`);
  execFileSync(replay, ["--root", stage, "-"], { input: `tick ${ticks}\nshot ${shot}\n` });
  return readPng(readFileSync(shot));
}

// The frame a page shows against the native game's picture: every pixel.
function assertSameFrame(browser, native, what) {
  let differing = 0;
  let first = null;
  for (let y = 0; y < FRAME_HEIGHT; y++) {
    for (let x = 0; x < FRAME_WIDTH; x++) {
      const b = (y * FRAME_WIDTH + x) * 4;
      const n = (y * native.width + x) * 4;
      if (browser.rgba[b] !== native.rgba[n] || browser.rgba[b + 1] !== native.rgba[n + 1] ||
          browser.rgba[b + 2] !== native.rgba[n + 2]) {
        differing++;
        if (!first) first = { x, y, browser: [...browser.rgba.subarray(b, b + 3)],
                              native: [...native.rgba.subarray(n, n + 3)] };
      }
    }
  }
  if (differing > 0) {
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(join(artifacts, `browser-${what.replace(/\W+/g, "-")}.rgba`), browser.rgba);
  }
  assert.equal(differing, 0, `${what}: ${differing} pixels differ, the first ` +
                             JSON.stringify(first));
}

// Ticks a second, from the time between the passes that ran a tick over
// three seconds: by the median of those intervals, which says whether ticks
// come when the game's timer wants them; a machine busy with other work
// delays some passes, which the average (reported too) takes in.
async function tickRate(page) {
  await page.evaluate(() => {
    window.zerantTickTimes = [];
    if (window.zerantTickWatch) return;
    window.zerantTickWatch = true;
    const pass = Module._zerant_pass;
    Module._zerant_pass = () => {
      const frames = Module.zerantPage.frames;
      const started = performance.now();
      pass();
      if (Module.zerantPage.frames !== frames) window.zerantTickTimes.push(started);
    };
  });
  await page.waitForTimeout(3000);
  const times = await page.evaluate(() => window.zerantTickTimes);
  const intervals = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  assert.ok(intervals.length > 10, `only ${times.length} ticks in three seconds`);
  const median = intervals[Math.floor(intervals.length / 2)];
  return { median: 1000 / median, average: (1000 * intervals.length) / (times.at(-1) - times[0]) };
}

async function reportTickRate(page, where) {
  const rate = await tickRate(page);
  console.log(`${where}: ${rate.median.toFixed(2)} ticks a second by the median interval, ` +
              `${rate.average.toFixed(2)} on average`);
  return rate;
}

async function assertTickRate(page, where) {
  const rate = await reportTickRate(page, where);
  assert.ok(rate.median >= TICK_RATE.low && rate.median <= TICK_RATE.high,
            `${where}: ${rate.median.toFixed(2)} ticks a second, not ${TICK_RATE.low} to ` +
            `${TICK_RATE.high}`);
}

// The world's own fields of a state dump (those a watched flight's world
// has), to compare a world flown on one platform with one watched on another.
function assertSameWorld(watched, flown, where) {
  const keys = Object.keys(watched);
  assert.ok(keys.length > 10, `${where}: no world in the dump`);
  for (const key of keys) assert.deepEqual(flown[key], watched[key], `${where}: ${key} differs`);
}

// A copy of the data tree where the native game may write its recordings.
function nativeRoot() {
  const root = mkdtempSync(join(tmpdir(), "zerant-native-"));
  scratch.push(root);
  execFileSync("cp", ["-r", stage + "/.", root]);
  writeFileSync(join(root, "portable"), "");
  return root;
}

// A flight the native game flies: its recording and its world at the end
// (flown once, for every test that plays it).
let nativeFlightCache = null;
function nativeFlight() {
  if (nativeFlightCache) return nativeFlightCache;
  const root = nativeRoot();
  const dump = join(root, "flown.json");
  execFileSync(replay, ["--root", root, "-"], { input:
    "char 32\ntick\nstart Asteroid_Belt.mis\ndown UP\ndown LEFT\ntick 40\nup LEFT\ndown SPACE\n" +
    `tick 30\nup SPACE\nup UP\ntick 20\ndump ${dump}\nchar 27\ntick 2\n` });
  const flown = JSON.parse(readFileSync(dump, "utf8"));
  const files = execFileSync("ls", [join(root, "recordings")]).toString().trim().split("\n");
  assert.equal(files.length, 1, "the native flight left no recording");
  nativeFlightCache = { bytes: readFileSync(join(root, "recordings", files[0])), world: flown };
  return nativeFlightCache;
}

// The files of the site's offline copy (sw.js's list, "./" being index.html).
function offlineFiles() {
  const worker = readFileSync(join(site, "sw.js"), "utf8");
  const list = /const FILES = (\[[^\]]*\]);/.exec(worker);
  assert.ok(list, "sw.js lists no files");
  const files = JSON.parse(list[1]).map((file) => file.replace(/^\.\//, "") || "index.html");
  return [...new Set(files)].sort();
}

function base64Url(bytes) {
  return Buffer.from(bytes).toString("base64").replace(/\+/g, "-").replace(/\//g, "_")
    .replace(/=+$/, "");
}

if (siteChecks) {
  describe("the site's files", () => {
    test("the server sends compressed copies with validators, and a second ask is answered " +
         "\"not modified\"", async () => {
      // The site's own server, as shipped (the test's adds its hooks).
      const { server: plain, url } = await serveSite(site);
      try {
        for (const name of ["index.html", "zerant.wasm", "zerant.data"]) {
          const first = await fetch(url + name, { headers: { "Accept-Encoding": "br, gzip" } });
          assert.equal(first.status, 200, name);
          assert.equal(first.headers.get("content-encoding"), "br", name);
          const tag = first.headers.get("etag");
          assert.ok(tag && first.headers.get("last-modified"), `${name} has no validators`);
          const body = Buffer.from(await first.arrayBuffer());
          assert.deepEqual(body, readFileSync(join(site, name)), `${name} comes back whole`);
          const again = await fetch(url + name, { headers: { "Accept-Encoding": "br, gzip",
                                                             "If-None-Match": tag } });
          assert.equal(again.status, 304, name);
        }
      } finally {
        plain.close();
      }
    });

    test("the web app's manifest names the game and its icons", async () => {
      const manifest = await (await fetch(url + "manifest.webmanifest")).json();
      assert.equal(manifest.name, "Zerant");
      assert.ok(manifest.short_name && manifest.background_color && manifest.theme_color);
      assert.match(manifest.display, /^(fullscreen|standalone)$/);
      assert.equal(manifest.orientation, "landscape");
      const sizes = new Map();
      for (const icon of manifest.icons) {
        const png = Buffer.from(await (await fetch(url + icon.src)).arrayBuffer());
        // The PNG header's width and height.
        const side = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
        assert.equal(side, icon.sizes, icon.src);
        sizes.set(`${icon.purpose} ${icon.sizes}`, icon.src);
      }
      for (const wanted of ["any 192x192", "any 512x512", "maskable 512x512"]) {
        assert.ok(sizes.has(wanted), `no ${wanted} icon`);
      }
    });

    test("the site carries the game's licence and each packed font's own", () => {
      assert.match(readFileSync(join(site, "LICENSE"), "utf8"), /^MIT License/);
      const readme = readFileSync(join(site, "licences/README.txt"), "utf8");
      for (const [font, licence] of [["DejaVuSans.ttf", "fonts-dejavu-core"],
                                     ["LiberationSans-Regular.ttf", "fonts-liberation2"]]) {
        assert.match(readme, new RegExp(`${font}: ${licence}\\.copyright`));
        assert.match(readFileSync(join(site, `licences/${licence}.copyright`), "utf8"),
                     /^Format: .*copyright-format/);
      }
    });
  });
}

for (const engine of engines) {
  describe(engine, () => {
    describe("on a desktop", () => {
      let browser;
      let page;
      before(async () => {
        browser = await openBrowser(engine);
        page = browser.tab;
      });
      after(async () => browser?.close());
      const tabOf = () => page;

      pageTest("the main menu after the intro is the native frame of the same tick", tabOf,
               async () => {
        await openAndStart(page);
        // The click on "Click to play" starts the sound where the browser has a
        // sound server to play on; without one the game plays on in silence.
        const sound = await soundState(page);
        console.log(`${engine}: the sound's audio context is ${sound}` +
                    (SOUND[engine] ? "" : " (no sound server here: the game plays on silent)"));
        if (SOUND[engine]) assert.equal(sound, "running", "the sound did not start");
        else assert.match(sound, /^(running|suspended)$/);
        await waitForState(page, "the end of the intro", (s) => !s.IntroRunning, 60000);
        const frame = await canvasFrame(page);
        assert.equal(frame.width, FRAME_WIDTH);
        assert.equal(frame.height, FRAME_HEIGHT);
        assertSameFrame(frame, nativeShot(frame.tick), `${engine}, tick ${frame.tick}`);
      });

      pageTest("in flight the energy bar shrinks while thrusting, Space fires and Esc leaves",
               tabOf, async () => {
        await clickButton(page, BUTTON.single);
        await waitForState(page, "the choice screen", (s) => s.MenuButtons[BUTTON.start].Visible);
        await clickButton(page, BUTTON.start);
        await waitForState(page, "the flight", (s) => !s.MenuActive);
        await page.waitForTimeout(200);
        const before = energyBarLength(await canvasFrame(page));
        assert.ok(before > 0, "no energy bar on the panel");

        await page.keyboard.down("ArrowUp");
        await page.waitForTimeout(1500);
        await page.keyboard.up("ArrowUp");
        const thrusted = energyBarLength(await canvasFrame(page));
        assert.ok(thrusted < before, `energy bar ${before} px before thrust, ${thrusted} px after`);
        // What the player sees in this engine, kept with the test's output.
        mkdirSync(artifacts, { recursive: true });
        await page.screenshot(join(artifacts, `${engine}-flight.png`));

        const shotsBefore = sounds(await state(page), /gun1/i);
        // Held over a few frames: the game samples the keyboard once per frame.
        await page.keyboard.down("Space");
        await page.waitForTimeout(150);
        await page.keyboard.up("Space");
        await waitForState(page, "a missile's sound", (s) => sounds(s, /gun1/i) > shotsBefore, 5000);

        await page.keyboard.press("Escape");
        await waitForState(page, "the choice screen after Esc", (s) => s.MenuActive &&
                           s.MenuButtons[BUTTON.start].Visible);
      });

      pageTest("a reload keeps the campaign progress won before it", tabOf, async () => {
        await openAndStart(page, "?PILOT_KEYS");
        const first = await state(page);
        await toMainMenu(page);
        await clickButton(page, BUTTON.campaign);
        await waitForState(page, "the campaign's choice screen", (s) => s.CampaignMode &&
                           s.MenuButtons[BUTTON.start].Visible);
        await clickButton(page, BUTTON.start);
        await waitForState(page, "the flight", (s) => !s.MenuActive);
        // The cheat key S adds 100 to the score until the target is reached.
        for (let i = 0; i < 20 && !(await state(page)).MissionOver; i++) await page.keyboard.press("s");
        await waitForState(page, "the mission won", (s) => s.MissionOver && s.Score >= s.TargetScore);
        await page.keyboard.press("Escape");
        const won = await waitForState(page, "the progress", (s) => s.MenuActive &&
                                       s.CampaignReached > first.CampaignReached);
        await page.waitForFunction(() => Module.zerantStorage.stores() > 0 &&
                                   Module.zerantStorage.idle());

        await openAndStart(page);
        const reloaded = await state(page);
        assert.equal(reloaded.CampaignReached, won.CampaignReached);
      });

      pageTest("a save the browser's storage refuses is reported in the page's dialog", tabOf,
               async () => {
        await openAndStart(page);
        await toMainMenu(page);
        // IndexedDB refuses every write from now on; Exit saves the progress.
        await page.evaluate(() => {
          IDBDatabase.prototype.transaction = () => {
            throw new DOMException("the disk is full", "QuotaExceededError");
          };
        });
        await clickButton(page, BUTTON.exit);
        await page.waitForSelector("#dialog:not([hidden])");
        assert.match(await page.textContent("#dialog-text"),
                     /Unable to keep \/zerant\/DATA\/Campaign\/Save\.ini in the browser's storage: .*disk is full/);
        await page.click("#dialog-ok");
        await page.waitForSelector("#dialog", { state: "hidden" });
      });

      pageTest("the gear opens the settings over a game that stands still; Esc closes them",
               tabOf, async () => {
        await openAndStart(page);
        await toMainMenu(page);
        await page.click("#settings");
        const open = await waitForState(page, "the settings panel", (s) => s.SettingsPanel.Open);
        assert.deepEqual(open.Notices, ["Paused"]);
        await page.waitForTimeout(300);
        assert.equal((await state(page)).Tick, open.Tick, "the game went on under the panel");
        await page.keyboard.press("Escape");
        const closed = await waitForState(page, "the panel closed", (s) => !s.SettingsPanel.Open);
        await waitForState(page, "the game going on", (s) => s.Tick > closed.Tick, 5000);
        assert.equal(closed.MenuActive, true);
      });

      pageTest("Exit ends the game and the page offers to play again", tabOf, async () => {
        await openAndStart(page);
        await toMainMenu(page);
        await clickButton(page, BUTTON.exit);
        await page.waitForSelector("#start:not([hidden])");
        assert.match(await page.textContent("#start"), /The game has ended/);
        assert.equal(await page.evaluate(() => Module.zerantPage.ended), true);
      });

      pageTest("at 1920 x 1080 the picture fills the height, keys work after a click on the " +
               "border, 40 ticks a second", tabOf, async () => {
        // WebKit driven here paints every frame on the processor (its
        // compositing is off under Xvfb, where it would draw in software and
        // slower still): at 1920 x 1080 its rate is the machine's, not the
        // game's, and is only reported; its 40 ticks are held at 1000 x 700.
        const checkRate = engine === "webkit" ? reportTickRate : assertTickRate;
        await openAndStart(page);
        await toMainMenu(page);
        if (engine === "webkit") await assertTickRate(page, `${engine}, in the menu at 1000 x 700`);
        await page.setViewportSize({ width: 1920, height: 1080 });
        await page.waitForTimeout(300);
        const box = await page.boundingBox("#screen");
        assert.ok(box.height >= 0.95 * 1080, `the picture is ${box.width} x ${box.height}`);
        assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${box.width} x ${box.height}`);
        assert.ok(Math.abs(box.x + box.width / 2 - 960) <= 1, `not centred: ${JSON.stringify(box)}`);
        await checkRate(page, `${engine}, in the menu`);

        await clickButton(page, BUTTON.single);
        await waitForState(page, "the choice screen", (s) => s.MenuButtons[BUTTON.start].Visible);
        await clickButton(page, BUTTON.start);
        await waitForState(page, "the flight", (s) => !s.MenuActive);
        await checkRate(page, `${engine}, in flight`);

        // A click on the black border, then the keys fly the ship as before.
        await page.mouse.click(box.x / 2, 540);
        await page.waitForTimeout(100);
        await page.screenshot(join(artifacts, `${engine}-1920x1080-flight.png`));
        const before = energyBarLength(await canvasFrame(page));
        await page.keyboard.down("ArrowUp");
        await page.waitForTimeout(1000);
        await page.keyboard.up("ArrowUp");
        const thrusted = energyBarLength(await canvasFrame(page));
        assert.ok(thrusted < before, `energy bar ${before} px before thrust, ${thrusted} px after`);
        await page.keyboard.press("Escape");
        await waitForState(page, "the choice screen after Esc", (s) => s.MenuActive);
        await page.setViewportSize({ width: 1000, height: 700 });
      });

      pageTest("after one visit the game starts with the network off", tabOf, async () => {
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                                   { timeout: 30000 });
        await browser.setOffline(true);
        try {
          await openAndStart(page);
          await toMainMenu(page);
        } finally {
          await browser.setOffline(false);
        }
      });
    });

    // The site's own server counts the requests; a fresh profile has nothing
    // kept, so each file comes over the network once: for the page and for the
    // offline copy both (the folder "./" is index.html).
    // WebKit driven here runs with storage of its own that lasts one session
    // and no HTTP cache (a Safari keeps one): what the browser itself loaded
    // as the page, its script and its icon cannot be taken from there for
    // the offline copy, and come a second time. Everything the page fetches
    // itself (the program, its wasm, the data pack) comes once there too.
    const LOADED_BY_WEBKIT = ["index.html", "page.js", "favicon.png"];
    describe("a first visit", () => {
      let browser;
      after(async () => browser?.close());

      pageTest("downloads each file of the game once", () => browser?.tab, async () => {
        const files = offlineFiles();
        browser = await openBrowser(engine);
        const page = browser.tab;
        server.clearRequests();
        await openAndStart(page);
        await toMainMenu(page);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                                   { timeout: 30000 });
        // Anything still on its way comes in a moment.
        await page.waitForTimeout(1000);
        const counts = new Map([...server.requests].sort());
        console.log(`${engine}, first visit, requests (files sent) per file: ` +
                    [...counts].map(([name, c]) => `${name} ${c.asked} (${c.sent})`).join(", "));
        const wrong = [];
        for (const file of files) {
          const sent = counts.get(file)?.sent || 0;
          const most = engine === "webkit" && LOADED_BY_WEBKIT.includes(file) ? 2 : 1;
          if (sent < 1 || sent > most) wrong.push(`${file} sent ${sent} times`);
        }
        for (const [file, { sent }] of counts) {
          if (!files.includes(file) && sent > 1) wrong.push(`${file} sent ${sent} times`);
        }
        assert.deepEqual(wrong, [], "each file sent once");
      });
    });

    describe("flight recordings", () => {
      let browser;
      let page;
      let native;  // a flight the native game flew: its recording and its world at the end
      before(async () => {
        browser = await openBrowser(engine, engine === "chromium" ? { acceptDownloads: true } : {});
        page = browser.tab;
        native = nativeFlight();
      });
      after(async () => browser?.close());
      const tabOf = () => page;

      async function watchToTheEnd(what) {
        const watching = await waitForState(page, what, (s) => s.Watching !== null);
        const end = await waitForState(page, "the end of " + what, (s) => s.Watching &&
                                       s.Watching.Tick === s.Watching.Ticks, 60000);
        return { watching, end };
      }

      pageTest("a link to a flight flown by the native game plays it to the same world",
               tabOf, async () => {
        await page.goto(url + "index.html");  // the first visit: the site is kept
        await page.waitForSelector("body[data-ready='1']", { timeout: 60000 });
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                                   { timeout: 30000 });
        await browser.setOffline(true);  // a link opens offline once the site is kept
        try {
          await openAndStart(page, "#watch=" + base64Url(native.bytes));
          const { end } = await watchToTheEnd("the shared flight");
          assertSameWorld(end.Watching.World, native.world, "native flight watched from a link");
          // After its last frame the game is where it was: the intro, untouched.
          const after = await waitForState(page, "the watching over", (s) => s.Watching === null);
          assert.equal(after.IntroRunning, true);
          // A link opened in the running game (only the "#" changes) plays at once.
          await page.evaluate(() => { location.hash = ""; });
          await page.evaluate((hash) => { location.hash = hash; }, "#watch=" + base64Url(native.bytes));
          await waitForState(page, "the flight of a link opened in the game", (s) => s.Watching !== null);
        } finally {
          await browser.setOffline(false);
        }
      });

      pageTest("a recording dropped on the page plays; a file that is none is refused in words",
               tabOf, async () => {
        await openAndStart(page);
        await toMainMenu(page);
        const drop = (name, bytes) => page.evaluate(([name, bytes]) => {
          const transfer = new DataTransfer();
          transfer.items.add(new File([new Uint8Array(bytes)], name));
          document.getElementById("stage").dispatchEvent(
            new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }, [name, Array.from(bytes)]);
        await drop("not a flight.zrec", Buffer.from("[ULOZENI]\r\nmise=2\r\n"));
        await page.waitForSelector("#dialog", { state: "visible", timeout: 10000 });
        const refusal = await page.textContent("#dialog-text");
        assert.match(refusal, /not a flight.zrec cannot be watched: .*not a flight recording/);
        await page.click("#dialog-ok");
        assert.equal((await state(page)).Watching, null);

        await drop("friend's flight.zrec", native.bytes);
        const { end } = await watchToTheEnd("the dropped flight");
        assertSameWorld(end.Watching.World, native.world, "native flight dropped on the page");
      });

      pageTest("a flight flown in the page plays in the native game to the same world",
               tabOf, async () => {
        await openAndStart(page, "?PILOT_KEYS");
        await toMainMenu(page);
        await clickButton(page, BUTTON.single);
        await waitForState(page, "the choice screen", (s) => s.MenuButtons[BUTTON.start].Visible);
        await clickButton(page, BUTTON.start);
        await waitForState(page, "the flight", (s) => !s.MenuActive);
        await page.keyboard.down("ArrowUp");
        await page.keyboard.down("ArrowRight");
        await page.waitForTimeout(700);
        await page.keyboard.up("ArrowRight");
        await page.waitForTimeout(300);
        await page.keyboard.up("ArrowUp");
        for (let i = 0; i < 20 && !(await state(page)).MissionOver; i++) await page.keyboard.press("s");
        // From the end of the mission on, the world stands still.
        const flown = await waitForState(page, "the mission won", (s) => s.MissionOver);
        await page.keyboard.press("Escape");
        const left = await waitForState(page, "the recording", (s) => s.MenuActive &&
                                        s.LastRecordingFile !== "");
        const bytes = await page.evaluate((path) => Array.from(FS.readFile(path)),
                                          left.LastRecordingFile);

        // The settings' recordings: Export downloads the file, Share makes its link.
        await page.keyboard.press("F1");
        await page.keyboard.press("ArrowUp");
        await page.keyboard.press("ArrowUp");
        await page.keyboard.press("Enter");
        await waitForState(page, "the recordings page", (s) => s.SettingsPanel.Recordings &&
                           s.SettingsPanel.Recordings.Open);
        if (engine === "chromium") {
          const [download] = await Promise.all([page.page.waitForEvent("download"),
                                                page.keyboard.press("x")]);
          assert.match(download.suggestedFilename(), /\.zrec$/);
          assert.deepEqual([...readFileSync(await download.path())], bytes);
        } else {
          // The file the browser saved is Playwright's alone to catch: here the
          // page's download link is caught instead, with its name and bytes.
          await page.evaluate(() => {
            window.zerantExports = [];
            document.addEventListener("click", (event) => {
              const link = event.target;
              if (!(link instanceof HTMLAnchorElement) || !link.download) return;
              event.preventDefault();
              window.zerantExports.push(fetch(link.href).then((answer) => answer.arrayBuffer())
                .then((body) => ({ name: link.download, bytes: [...new Uint8Array(body)] })));
            }, true);
          });
          await page.keyboard.press("x");
          await page.waitForFunction(() => window.zerantExports.length > 0, null,
                                     { timeout: 10000 });
          const [exported] = await page.evaluate(() => Promise.all(window.zerantExports));
          assert.match(exported.name, /\.zrec$/);
          assert.deepEqual(exported.bytes, bytes);
        }
        await page.keyboard.press("l");
        const link = await page.waitForFunction(() => Module.zerantPage.lastSharedLink || null);
        assert.equal(link, url + "index.html#watch=" + base64Url(bytes));
        await page.keyboard.press("Escape");
        await page.keyboard.press("Escape");

        const root = nativeRoot();
        const file = join(root, "from the page.zrec");
        writeFileSync(file, Buffer.from(bytes));
        const dump = join(root, "watched.json");
        // Watched to its last tick (the last frame is held a moment after it).
        execFileSync(replay, ["--root", root, "-"], { input:
          `watch ${file}\ntick 1\ndump ${dump}\n` });
        const first = JSON.parse(readFileSync(dump, "utf8"));
        assert.ok(first.Watching, "the native game does not watch the page's flight");
        execFileSync(replay, ["--root", root, "-"], { input:
          `watch ${file}\ntick ${first.Watching.Ticks}\ndump ${dump}\n` });
        const watched = JSON.parse(readFileSync(dump, "utf8"));
        assert.equal(watched.Watching.Tick, watched.Watching.Ticks);
        assertSameWorld(watched.Watching.World, flown, "page's flight watched natively");
      });
    });

    if (engine === "chromium") {
      // The network's throttling is Chromium's own (CDP).
      describe("loading on a slow network", () => {
        let browser;
        pageTest("a progress bar counts the bytes of the game as they come", () => browser?.tab,
                 async () => {
          browser = await openBrowser("chromium");
          const { context } = browser;
          const page = browser.tab.page;
          try {
            const cdp = await context.newCDPSession(page);
            await cdp.send("Network.enable");
            await cdp.send("Network.emulateNetworkConditions", {
              offline: false, latency: 40, downloadThroughput: 300000, uploadThroughput: 100000 });
            const loading = page.goto(url + "index.html");
            const seen = [];
            const deadline = Date.now() + 60000;
            const ready = () => page.$("body[data-ready='1']").catch(() => null);
            while (Date.now() < deadline && !(await ready())) {
              const text = await page.textContent("#progress-text").catch(() => "");
              if (text && seen.at(-1) !== text) seen.push(text);
              await page.waitForTimeout(100);
            }
            await loading;
            const counts = seen.map((text) => /^([\d.]+) of ([\d.]+) MB$/.exec(text)).filter(Boolean);
            assert.ok(counts.length >= 3, `progress shown: ${JSON.stringify(seen)}`);
            const total = Number(counts[0][2]);
            assert.ok(counts.every((c) => Number(c[2]) === total), JSON.stringify(seen));
            assert.ok(Number(counts[0][1]) < total, JSON.stringify(seen));
            for (let i = 1; i < counts.length; i++) {
              assert.ok(Number(counts[i][1]) >= Number(counts[i - 1][1]), JSON.stringify(seen));
            }
          } finally {
            await context.close();
          }
        });
      });

      // Touch input and a phone's screen are Chromium's emulation (CDP).
      describe("as a phone held sideways", () => {
        let context;
        let page;
        let phonePage;  // Playwright's own page
        let cdp;
        // The touches now on the screen, by id (Chromium's touch events list them all).
        const fingers = new Map();

        before(async () => {
          const phone = devices["Galaxy A55 landscape"];
          let tab;
          ({ context, tab } = await openBrowser("chromium", { ...phone }));
          page = tab;
          phonePage = tab.page;
          cdp = await context.newCDPSession(phonePage);
        });
        after(async () => context?.close());

        async function touches(type) {
          await cdp.send("Input.dispatchTouchEvent", {
            type, touchPoints: [...fingers].map(([id, p]) => ({ x: p.x, y: p.y, id })),
          });
        }
        async function fingerDown(id, point) {
          fingers.set(id, point);
          await touches("touchStart");
        }
        async function fingerUp(id) {
          fingers.delete(id);
          await touches("touchEnd");
        }
        async function controlCentre(name) {
          const box = await phonePage.getByRole("button", { name, exact: true }).boundingBox();
          assert.ok(box, `no ${name} control`);
          assert.ok(box.width >= 48 && box.height >= 48, `${name} is ${box.width} x ${box.height}`);
          return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        }
        async function hold(names, ms) {
          const ids = [];
          for (const name of names) {
            const id = 10 + ids.length;
            await fingerDown(id, await controlCentre(name));
            ids.push(id);
          }
          await page.waitForTimeout(ms);
          for (const id of ids) await fingerUp(id);
        }
        async function tapAt(point) {
          await fingerDown(1, point);
          await page.waitForTimeout(60);
          await fingerUp(1);
        }
        // A tap on a menu button: the game takes it once, at its place.
        async function tapButton(index, what, done) {
          const clicks = sounds(await state(page), /click/i);
          await tapAt(await buttonCentre(page, index));
          const s = await waitForState(page, what, (s) => done(s) && sounds(s, /click/i) > clicks, 5000);
          await page.waitForTimeout(300);
          const later = await state(page);
          assert.equal(sounds(later, /click/i), clicks + 1, `${what}: one tap, one click`);
          return s;
        }
        function controlsShown() {
          return phonePage.getByRole("button", { name: CONTROL.fire, exact: true }).isVisible();
        }

        pageTest("a tap skips the intro and single taps work the menus", () => page, async () => {
          await openAndStart(page, "", { tap: true });
          assert.equal((await state(page)).IntroRunning, true);
          await tapAt(await pagePoint(page, 400, 300));
          await waitForState(page, "the main menu", (s) => !s.IntroRunning && s.MenuButtons[0].Bounds[2] > 0);
          assert.equal(await controlsShown(), false, "flight controls over the menus");

          const choice = await tapButton(BUTTON.single, "the choice screen",
                                         (s) => s.MenuButtons[BUTTON.start].Visible);
          const ship = await tapButton(BUTTON.nextShip, "the next ship",
                                       (s) => s.ShipIndex !== choice.ShipIndex);
          assert.equal(ship.ShipIndex, choice.ShipIndex + 1);
          const mission = await tapButton(BUTTON.nextMission, "the next mission",
                                          (s) => s.MissionIndex !== choice.MissionIndex);
          assert.equal(mission.MissionIndex, choice.MissionIndex + 1);
          await tapAt(await buttonCentre(page, BUTTON.start));
          await waitForState(page, "the flight", (s) => !s.MenuActive);
        });

        pageTest("the on-screen controls fly the mission, together too", () => page, async () => {
          assert.equal(await controlsShown(), true, "no controls in flight");
          await page.waitForTimeout(200);
          const start = await state(page);
          const energyBefore = energyBarLength(await canvasFrame(page));

          await hold([CONTROL.thrust], 1500);
          const energyAfter = energyBarLength(await canvasFrame(page));
          assert.ok(energyAfter < energyBefore, `energy bar ${energyBefore} px, ${energyAfter} px after`);

          await hold([CONTROL.left], 500);
          const turned = await state(page);
          assert.notEqual(turned.Objects[0].Angle, start.Objects[0].Angle, "the ship did not turn");

          const shots = sounds(turned, /gun1/i);
          await hold([CONTROL.fire], 100);
          await waitForState(page, "a missile", (s) => sounds(s, /gun1/i) > shots, 5000);

          // Thrust, turn and fire at once.
          const together = await state(page);
          await hold([CONTROL.thrust, CONTROL.right, CONTROL.fire], 800);
          const after = await state(page);
          assert.notEqual(after.Objects[0].Angle, together.Objects[0].Angle, "no turn together");
          assert.ok(after.Objects[0].Energy < together.Objects[0].Energy,
                    `energy ${together.Objects[0].Energy}, ${after.Objects[0].Energy} after`);
          assert.ok(sounds(after, /gun1/i) > sounds(together, /gun1/i), "no missile together");
        });

        pageTest("a key hides the controls, a touch brings them back, Back leaves the mission",
                 () => page, async () => {
          await page.keyboard.press("Shift");
          assert.equal(await controlsShown(), false, "the controls stay after a key");
          await tapAt(await pagePoint(page, 400, 300));
          assert.equal(await controlsShown(), true, "the controls stay hidden after a touch");
          await hold([CONTROL.back], 100);
          await waitForState(page, "the choice screen after Back", (s) => s.MenuActive &&
                             s.MenuButtons[BUTTON.start].Visible);
        });

        pageTest("a link to a flight plays on the phone; a tap pauses it", () => page, async () => {
          const flight = nativeFlight();
          await openAndStart(page, "#watch=" + base64Url(flight.bytes), { tap: true });
          const first = await waitForState(page, "the shared flight", (s) => s.Watching !== null);
          assert.equal(first.Watching.Paused, false);
          const box = await page.boundingBox("#screen");
          await fingerDown(1, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
          await fingerUp(1);
          await waitForState(page, "the flight paused", (s) => s.Watching && s.Watching.Paused, 5000);
        });

        pageTest("held upright the game waits behind a hint to turn the phone",
                 () => page, async () => {
          const sideways = await page.viewportSize();
          await page.setViewportSize({ width: sideways.height, height: sideways.width });
          await page.waitForSelector("#turn:not([hidden])");
          const held = (await state(page)).Tick;
          await page.waitForTimeout(500);
          assert.equal((await state(page)).Tick, held, "the game went on while held upright");
          await page.setViewportSize(sideways);
          await page.waitForSelector("#turn", { state: "hidden" });
          await waitForState(page, "the game going on", (s) => s.Tick > held + 5, 5000);
        });
      });

      // The page's controls against the picture: none may cover the panel's
      // bars and texts in flight (the frame's rows from PANEL_TOP down) or the
      // middle of the playfield, where the ship flies; each is big enough for
      // a finger. Phone emulation with touch is Chromium's (CDP).
      describe("the page's controls leave the panel clear", () => {
        const PANEL_TOP = 540;
        const SHIP_AREA = { left: 250, top: 150, right: 550, bottom: 450 };  // frame pixels
        const SMALLEST_CONTROL = 44;  // CSS px

        function intersects(a, b) {
          return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
            b.y < a.y + a.height;
        }
        async function frameBox(tab, left, top, right, bottom) {
          const a = await pagePoint(tab, left, top);
          const b = await pagePoint(tab, right, bottom);
          return { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
        }
        async function shownControls(page) {
          const boxes = [];
          for (const element of await page.locator(".control, #fullscreen, #settings").all()) {
            if (!(await element.isVisible())) continue;
            const name = (await element.getAttribute("aria-label")) || (await element.textContent());
            boxes.push({ name, box: await element.boundingBox() });
          }
          return boxes;
        }
        async function assertClear(tab, where, { touch, safe = { top: 0, right: 0, bottom: 0, left: 0 } }) {
          const page = tab.page;
          const panel = await frameBox(tab, 0, PANEL_TOP, FRAME_WIDTH, FRAME_HEIGHT);
          const ship = await frameBox(tab, SHIP_AREA.left, SHIP_AREA.top, SHIP_AREA.right,
                                      SHIP_AREA.bottom);
          const viewport = page.viewportSize();
          const controls = await shownControls(page);
          if (touch) assert.ok(controls.length >= 5, `${where}: only ${controls.length} controls show`);
          controls.push({ name: "the picture", box: await page.locator("#screen").boundingBox(),
                          isPicture: true });
          const near = 0.5;  // CSS px of rounding
          for (const { name, box, isPicture } of controls) {
            const at = `${where}: ${name} at ${JSON.stringify(box)}`;
            assert.ok(box.x >= safe.left - near && box.y >= safe.top - near &&
                      box.x + box.width <= viewport.width - safe.right + near &&
                      box.y + box.height <= viewport.height - safe.bottom + near,
                      `${at} is off the screen's safe area ${JSON.stringify(safe)}`);
            if (isPicture) continue;
            assert.ok(!intersects(box, panel), `${at} covers the panel ${JSON.stringify(panel)}`);
            assert.ok(!intersects(box, ship), `${at} covers the ship's area`);
            if (touch) {
              assert.ok(box.width >= SMALLEST_CONTROL && box.height >= SMALLEST_CONTROL,
                        `${at} is smaller than a finger`);
            }
          }
        }

        // An iPhone held sideways keeps its notch's side and its home
        // indicator out of the safe area (as Safari reports them); Chromium
        // reports none, so the page is given those insets.
        const PHONES = [
          { device: "Galaxy S9+ landscape" },
          { device: "iPhone 12 landscape", safe: { top: 0, right: 47, bottom: 21, left: 47 } },
          { device: "Galaxy A55 landscape" },
        ];
        for (const { device, safe } of PHONES) {
          let tab;
          pageTest(`held sideways, a ${device.replace(" landscape", "")} shows the controls beside ` +
                   "the panel, not over it", () => tab, async () => {
            const { defaultBrowserType, ...phone } = devices[device];
            const browser = await openBrowser("chromium", phone);
            tab = browser.tab;
            const page = tab.page;
            try {
              await openAndStart(tab, "", { tap: true });
              if (safe) {
                await page.addStyleTag({ content: `#safe-area { padding: ${safe.top}px ` +
                                                  `${safe.right}px ${safe.bottom}px ${safe.left}px !important; }` });
                await page.evaluate(() => window.dispatchEvent(new Event("resize")));
              }
              const tap = async (point) => page.touchscreen.tap(point.x, point.y);
              await tap(await pagePoint(tab, 400, 300));
              await waitForState(tab, "the main menu", (s) => !s.IntroRunning &&
                                 s.MenuButtons[0].Bounds[2] > 0);
              await tap(await buttonCentre(tab, BUTTON.single));
              await waitForState(tab, "the choice screen", (s) => s.MenuButtons[BUTTON.start].Visible);
              await tap(await buttonCentre(tab, BUTTON.start));
              await waitForState(tab, "the flight", (s) => !s.MenuActive);
              await page.waitForSelector(".control[data-control='3']", { state: "visible" });
              await page.waitForTimeout(200);  // the picture placed for the controls
              await assertClear(tab, device, { touch: true, safe });
              mkdirSync(artifacts, { recursive: true });
              await page.screenshot({ path: join(artifacts, `controls-${device.replace(/\W+/g, "-")}.png`) });
            } finally {
              await browser.close();
            }
          });
        }

        // An iPhone's Safari has no full screen for a page: Chromium is made
        // to lack it too.
        let hintTab;
        pageTest("without full screen, the button is gone and a hint to add the game to the " +
                 "home screen shows once", () => hintTab, async () => {
          const { defaultBrowserType, ...phone } = devices["iPhone 12 landscape"];
          const browser = await openBrowser("chromium", phone);
          hintTab = browser.tab;
          const page = hintTab.page;
          await browser.context.addInitScript(() => {
            for (const name of ["requestFullscreen", "webkitRequestFullscreen"]) {
              delete Element.prototype[name];
            }
            Object.defineProperty(Document.prototype, "fullscreenEnabled", { get: () => false });
          });
          try {
            const hint = page.getByText("Add to Home Screen to play full screen");
            await openAndStart(hintTab, "", { tap: true });
            assert.equal(await page.isVisible("#fullscreen"), false,
                         "a Full screen button that cannot work");
            await hint.waitFor({ state: "visible" });
            const ticks = (await state(hintTab)).Tick;
            await page.tap("#home-hint-close");
            await hint.waitFor({ state: "hidden" });
            assert.equal((await state(hintTab)).IntroRunning, true, "closing the hint skipped the intro");
            assert.ok((await state(hintTab)).Tick > ticks, "the game stood still behind the hint");
            await openAndStart(hintTab, "", { tap: true });
            await page.waitForTimeout(500);
            assert.equal(await hint.isVisible(), false, "the hint came back after it was closed");
          } finally {
            await browser.close();
          }
        });

        let desktopTab;
        pageTest("on a desktop of 1000 x 700 the gear and Full screen leave the panel clear",
                 () => desktopTab, async () => {
          const browser = await openBrowser("chromium", { viewport: { width: 1000, height: 700 } });
          desktopTab = browser.tab;
          try {
            await openAndStart(desktopTab);
            await toMainMenu(desktopTab);
            await clickButton(desktopTab, BUTTON.single);
            await waitForState(desktopTab, "the choice screen", (s) => s.MenuButtons[BUTTON.start].Visible);
            await clickButton(desktopTab, BUTTON.start);
            await waitForState(desktopTab, "the flight", (s) => !s.MenuActive);
            await assertClear(desktopTab, "1000 x 700", { touch: false });
          } finally {
            await browser.close();
          }
        });
      });

      // Each way the page shows the frame against the desktop's sharp
      // enlargement of it: WebGL (which a machine without a graphics card
      // draws in software, so the page keeps to the canvas there: the test
      // asks for it all the same), the canvas in its screen worker (the
      // page's own choice here), and the canvas on the page's thread (where a
      // browser hands no canvas to a worker). Chromium: the screenshot of a
      // part of the page is Playwright's.
      describe("the picture", () => {
        const WAYS = [
          // The desktop truncates each of its two mixes; the shader rounds once.
          { presenter: "webgl", asks: "zerantWebGLAnyway", slack: 2 },
          // A browser without a graphics card filters the canvas with coarser
          // weights (sixteenths): it may stray further, but not by a pixel's place.
          { presenter: "worker", asks: null, slack: CANVAS_FILTER_SLACK },
          { presenter: "canvas", asks: "zerantCanvasOnPage", slack: CANVAS_FILTER_SLACK },
        ];
        for (const way of WAYS) {
          let tab;
          pageTest(`through ${way.presenter} it is the desktop's sharp picture within ${way.slack} ` +
                   "levels", () => tab, async () => {
            const browser = await openBrowser("chromium", { viewport: { width: 1000, height: 700 } });
            tab = browser.tab;
            const page = tab.page;
            if (way.asks) await browser.context.addInitScript((name) => { window[name] = true; }, way.asks);
            try {
              await openAndStart(tab);
              assert.equal(await page.evaluate(() => Module.zerantPage.presenter()), way.presenter);
              await toMainMenu(tab);
              await page.evaluate(() => {
                Module._zerant_pass = () => {};  // the picture stands
                for (const id of ["fullscreen", "settings"]) document.getElementById(id).hidden = true;
              });
              await page.waitForTimeout(300);
              const box = await page.locator("#screen").boundingBox();
              const clip = { x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width),
                             height: Math.round(box.height) };
              const shot = readPng(await page.screenshot({ clip }));
              // The desktop's sharp enlargement of the same frame, with its 256ths.
              const frame = await canvasFrame(tab);
              const whole = Math.max(Math.ceil(clip.width / frame.width),
                                     Math.ceil(clip.height / frame.height));
              assert.ok(whole > 1, "the frame is not enlarged at all here");
              const across = stretchTaps(frame.width, clip.width, whole);
              const down = stretchTaps(frame.height, clip.height, whole);
              const mix = (a, b, weight) => ((a * (256 - weight) + b * weight) >> 8);
              const at = (sx, sy, c) => frame.rgba[(sy * frame.width + sx) * 4 + c];
              const farthest = { worst: 0, apart: 0 };
              for (let y = 0; y < clip.height; y++) {
                for (let x = 0; x < clip.width; x++) {
                  const h = across[x];
                  const v = down[y];
                  for (let c = 0; c < 3; c++) {
                    const upper = mix(at(h.first, v.first, c), at(h.second, v.first, c), h.weight);
                    const lower = mix(at(h.first, v.second, c), at(h.second, v.second, c), h.weight);
                    const d = Math.abs(shot.rgba[(y * clip.width + x) * 4 + c] - mix(upper, lower, v.weight));
                    farthest.worst = Math.max(farthest.worst, d);
                    if (d > 1) farthest.apart++;
                  }
                }
              }
              console.log(`${way.presenter} against the desktop's enlargement at ${clip.width} x ` +
                          `${clip.height}: ${JSON.stringify(farthest)}`);
              assert.ok(farthest.worst <= way.slack, `${way.presenter} strays ${farthest.worst} ` +
                        "levels from the desktop's enlargement");
            } finally {
              await browser.close();
            }
          });
        }
      });
    }
  });
}
