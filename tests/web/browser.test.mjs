// Plays the browser build in Debian's headless Chromium, as a player would:
// "Click to play", the intro, the main menu, a single mission flown with Up
// and Space, Esc; then a campaign mission won and a reload that keeps it.
// What the player sees is read from the canvas. The game's state (tools of
// the page: Module._zerant_state) only says when to look.
//
// Needs the site (tools/web/build.sh) and the native zerant-replay of the
// same data; ZERANT_SITE, ZERANT_STAGE, ZERANT_REPLAY and CHROMIUM override
// where they are.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serveSite } from "../../tools/web/serve.mjs";
import { readPng } from "./png.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.ZERANT_SITE || join(repo, "build-web/site");
const stage = process.env.ZERANT_STAGE || join(repo, "build-web/stage/zerant");
const replay = process.env.ZERANT_REPLAY || join(repo, "build/zerant-replay");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const artifacts = join(repo, "build-web/test-output");

const FRAME_WIDTH = 800;
const FRAME_HEIGHT = 600;
// The panel's energy bar: blue, one pixel per unit, from x 7 on rows 551..561.
const ENERGY_BAR = { x: 7, y: 556, rgb: [0, 0, 255] };
const BUTTON = { campaign: 0, single: 1, start: 4 };

let server;
let url;
let profile;
let context;
let page;

before(async () => {
  for (const [what, path] of [["site", join(site, "index.html")], ["zerant-replay", replay],
                              ["data tree", stage], ["chromium", chromiumPath]]) {
    assert.ok(existsSync(path), `${what} not found at ${path} (build it with tools/web/build.sh)`);
  }
  ({ server, url } = await serveSite(site));
  profile = mkdtempSync(join(tmpdir(), "zerant-chromium-"));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1000, height: 700 },
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--autoplay-policy=user-gesture-required"],
  });
  page = context.pages()[0] || (await context.newPage());
  page.on("pageerror", (error) => console.error("page error:", error.message));
  page.on("console", (message) => {
    if (message.type() === "error") console.error("page console:", message.text());
  });
});

after(async () => {
  await context?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

async function state() {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._zerant_state())));
}

async function waitForState(what, predicate, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  let last;
  while (Date.now() < deadline) {
    last = await state();
    if (predicate(last)) return last;
    await page.waitForTimeout(40);
  }
  assert.fail(`timed out waiting for ${what}; last state: Tick ${last?.Tick}, IntroRunning ` +
              `${last?.IntroRunning}, MenuActive ${last?.MenuActive}`);
}

async function openAndClickToPlay(query = "") {
  await page.goto(url + "index.html" + query);
  await page.waitForSelector("body[data-ready='1']", { timeout: 60000 });
  await page.click("#start");
  await waitForState("the first frame", (s) => s.Tick >= 1);
  const dialog = await page.isVisible("#dialog");
  assert.equal(dialog, false, "a message box is open: " + (await page.textContent("#dialog-text")));
}

// The canvas's own pixels (RGBA) and the tick they show, read in one go
// between two passes of the game.
async function canvasFrame() {
  const frame = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < pixels.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    }
    const s = JSON.parse(Module.UTF8ToString(Module._zerant_state()));
    return { width: canvas.width, height: canvas.height, tick: s.Tick, base64: btoa(text) };
  });
  return { ...frame, rgba: Buffer.from(frame.base64, "base64") };
}

async function clickButton(index) {
  const s = await state();
  const [left, top, right, bottom] = s.MenuButtons[index].Bounds;
  assert.ok(right > left && bottom > top, `button ${index} has no area yet`);
  const box = await page.locator("#canvas").boundingBox();
  const scale = box.width / FRAME_WIDTH;
  // The game clicks where the pointer was at its last frame, as a player's
  // hand gets there before it presses.
  await page.mouse.move(box.x + ((left + right) / 2) * scale, box.y + ((top + bottom) / 2) * scale);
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

function nativeShot(ticks) {
  mkdirSync(artifacts, { recursive: true });
  const shot = join(artifacts, `native-tick-${ticks}.png`);
  execFileSync(replay, ["--root", stage, "-"], { input: `tick ${ticks}\nshot ${shot}\n` });
  return readPng(readFileSync(shot));
}

test("the main menu after the intro is the native frame of the same tick", async () => {
  await openAndClickToPlay();
  await waitForState("the end of the intro", (s) => !s.IntroRunning, 60000);
  const browser = await canvasFrame();
  assert.equal(browser.width, FRAME_WIDTH);
  assert.equal(browser.height, FRAME_HEIGHT);
  const native = nativeShot(browser.tick);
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
    writeFileSync(join(artifacts, `browser-tick-${browser.tick}.rgba`), browser.rgba);
  }
  assert.equal(differing, 0, `tick ${browser.tick}: ${differing} pixels differ, the first ` +
                             JSON.stringify(first));
});

test("in flight the energy bar shrinks while thrusting, Space fires and Esc leaves", async () => {
  await clickButton(BUTTON.single);
  await waitForState("the choice screen", (s) => s.MenuButtons[BUTTON.start].Visible);
  await clickButton(BUTTON.start);
  await waitForState("the flight", (s) => !s.MenuActive);
  await page.waitForTimeout(200);
  const before = energyBarLength(await canvasFrame());
  assert.ok(before > 0, "no energy bar on the panel");

  await page.keyboard.down("ArrowUp");
  await page.waitForTimeout(1500);
  await page.keyboard.up("ArrowUp");
  const thrusted = energyBarLength(await canvasFrame());
  assert.ok(thrusted < before, `energy bar ${before} px before thrust, ${thrusted} px after`);

  const shotsBefore = (await state()).SoundLog.filter(([, name]) => /gun1/i.test(name)).length;
  // Held over a few frames: the game samples the keyboard once per frame.
  await page.keyboard.down("Space");
  await page.waitForTimeout(150);
  await page.keyboard.up("Space");
  await waitForState("a missile's sound", (s) =>
    s.SoundLog.filter(([, name]) => /gun1/i.test(name)).length > shotsBefore, 5000);

  await page.keyboard.press("Escape");
  await waitForState("the choice screen after Esc", (s) => s.MenuActive &&
                     s.MenuButtons[BUTTON.start].Visible);
});

test("a reload keeps the campaign progress won before it", async () => {
  await openAndClickToPlay("?PILOT_KEYS");
  const first = await state();
  await page.keyboard.press("x");  // skips the intro
  await waitForState("the main menu", (s) => !s.IntroRunning && s.MenuButtons[0].Bounds[2] > 0);
  await clickButton(BUTTON.campaign);
  await waitForState("the campaign's choice screen", (s) => s.CampaignMode &&
                     s.MenuButtons[BUTTON.start].Visible);
  await clickButton(BUTTON.start);
  await waitForState("the flight", (s) => !s.MenuActive);
  // The cheat key S adds 100 to the score until the target is reached.
  for (let i = 0; i < 20 && !(await state()).MissionOver; i++) await page.keyboard.press("s");
  await waitForState("the mission won", (s) => s.MissionOver && s.Score >= s.TargetScore);
  await page.keyboard.press("Escape");
  const won = await waitForState("the progress", (s) => s.MenuActive &&
                                 s.CampaignReached > first.CampaignReached);
  await page.waitForFunction(() => Module.zerantStorage.stores() > 0 && Module.zerantStorage.idle());

  await openAndClickToPlay();
  const reloaded = await state();
  assert.equal(reloaded.CampaignReached, won.CampaignReached);
});

test("a save the browser's storage refuses is reported in the page's dialog", async () => {
  await openAndClickToPlay();
  await page.keyboard.press("x");
  await waitForState("the main menu", (s) => !s.IntroRunning && s.MenuButtons[3].Bounds[2] > 0);
  // IndexedDB refuses every write from now on; Exit saves the progress.
  await page.evaluate(() => {
    IDBDatabase.prototype.transaction = () => {
      throw new DOMException("the disk is full", "QuotaExceededError");
    };
  });
  await clickButton(3);
  await page.waitForSelector("#dialog:not([hidden])");
  assert.match(await page.textContent("#dialog-text"),
               /Unable to keep \/zerant\/DATA\/Campaign\/Save\.ini in the browser's storage: .*disk is full/);
  await page.click("#dialog-ok");
  await page.waitForSelector("#dialog", { state: "hidden" });
});

test("Exit ends the game and the page offers to play again", async () => {
  await openAndClickToPlay();
  await page.keyboard.press("x");
  await waitForState("the main menu", (s) => !s.IntroRunning && s.MenuButtons[3].Bounds[2] > 0);
  await clickButton(3);
  await page.waitForSelector("#start:not([hidden])");
  assert.match(await page.textContent("#start"), /The game has ended/);
  assert.equal(await page.evaluate(() => Module.zerantPage.ended), true);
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
