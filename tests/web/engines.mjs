// The browsers the test plays the site in, each from Debian's own packages,
// behind one interface, so the same test bodies run in each:
// - chromium: Debian's chromium, headless, driven by playwright-core (CDP);
// - firefox: Debian's firefox-esr, headless, driven by puppeteer-core over
//   WebDriver BiDi;
// - webkit: WebKitGTK's MiniBrowser under its WebKitWebDriver over W3C
//   WebDriver (./webdriver.mjs), in a virtual X display (Xvfb) of its own.
// launchEngine() opens a browser of a new profile with one tab. A tab has
// the few calls of Playwright's page the test uses (goto, evaluate,
// waitForFunction, waitForSelector, isVisible, textContent, boundingBox,
// click, keyboard, mouse, setViewportSize, screenshot) with Playwright's key
// names.
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";

import { WebDriverSession } from "./webdriver.mjs";

const here = dirname(fileURLToPath(import.meta.url));

export const ENGINES = ["chromium", "firefox", "webkit"];

export const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
export const FIREFOX = process.env.FIREFOX || "/usr/bin/firefox-esr";
export const MINIBROWSER = process.env.MINIBROWSER ||
  "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
export const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";

// What each engine runs, for the test's check that it is there.
export const PROGRAMS = {
  chromium: [CHROMIUM],
  firefox: [FIREFOX],
  webkit: [MINIBROWSER, WEBKIT_DRIVER, "/usr/bin/Xvfb"],
};

export const CHROMIUM_ARGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                              "--no-first-run", "--disable-background-networking",
                              "--disable-component-update", "--disable-sync",
                              "--autoplay-policy=user-gesture-required"];

const profiles = [];
export function newProfile(engine) {
  const profile = mkdtempSync(join(tmpdir(), `zerant-${engine}-`));
  profiles.push(profile);
  return profile;
}

function packageVersion(name) {
  return JSON.parse(readFileSync(join(here, "node_modules", name, "package.json"), "utf8")).version;
}

function debianVersion(name) {
  try {
    return execFileSync("dpkg-query", ["-W", "-f=${Version}", name]).toString();
  } catch {
    return "not from a Debian package";
  }
}

// The renderer's element queries, run in the page.
function visibleIn(selector) {
  const element = document.querySelector(selector);
  if (!element) return false;
  const box = element.getBoundingClientRect();
  return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== "hidden";
}

class Tab {
  constructor(engine) {
    this.engine = engine;
    this.keptErrors = [];
    this.keyboard = {
      down: (key) => this.keyDown(key),
      up: (key) => this.keyUp(key),
      // A press as a hand makes it: down for a moment, as long as a frame or
      // two of the game, then up.
      press: async (key) => {
        await this.keyDown(key);
        await this.waitForTimeout(40);
        await this.keyUp(key);
      },
    };
    this.mouse = {
      move: (x, y) => this.mouseMove(x, y),
      down: () => this.mouseButton(true),
      up: () => this.mouseButton(false),
      click: async (x, y) => {
        await this.mouseMove(x, y);
        await this.mouseButton(true);
        await this.mouseButton(false);
      },
    };
  }

  // The errors the page's recorder kept (see test-server.mjs), of this page
  // and of those before it in this tab; reading them forgets them.
  async takeErrors() {
    await this.keepErrors();
    return this.keptErrors.splice(0);
  }

  async keepErrors() {
    try {
      const errors = await this.evaluate(() => (window.zerantTestErrors || []).splice(0));
      this.keptErrors.push(...errors);
    } catch {
      // No page yet, or one gone.
    }
  }

  async goto(url) {
    await this.keepErrors();
    await this.navigate(url);
  }

  waitForTimeout(ms) {
    return new Promise((done) => setTimeout(done, ms));
  }

  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${fn}`);
      await this.waitForTimeout(50);
    }
  }

  async waitForSelector(selector, { state = "visible", timeout = 30000 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const visible = await this.isVisible(selector);
      if (state === "visible" ? visible : !visible) return;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${selector} ${state}`);
      await this.waitForTimeout(50);
    }
  }

  isVisible(selector) {
    return this.evaluate(visibleIn, selector);
  }

  textContent(selector) {
    return this.evaluate((selector) => document.querySelector(selector)?.textContent ?? null,
                         selector);
  }

  boundingBox(selector) {
    return this.evaluate((selector) => {
      const element = document.querySelector(selector);
      if (!element) return null;
      const box = element.getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height };
    }, selector);
  }

  // A click as a player's: the pointer goes to the element's centre first.
  async click(selector) {
    await this.waitForSelector(selector);
    const box = await this.boundingBox(selector);
    await this.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }

  viewportSize() {
    return this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  }
}

class ChromiumTab extends Tab {
  constructor(page) {
    super("chromium");
    this.page = page;
    this.keyboard = page.keyboard;
    this.mouse = page.mouse;
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  navigate(url) { return this.page.goto(url); }
  screenshot(path) { return this.page.screenshot({ path }); }
  click(selector) { return this.page.click(selector); }
  setViewportSize(size) { return this.page.setViewportSize(size); }
}

// Keys puppeteer would send Firefox as others: over WebDriver BiDi a Space
// is the character itself, and its Enter would be the keypad's (WebDriver's
// \uE007); \uE006 is the main one.
const FIREFOX_KEYS = { Space: " ", Enter: "\uE006" };

class FirefoxTab extends Tab {
  constructor(page) {
    super("firefox");
    this.page = page;
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  navigate(url) { return this.page.goto(url, { waitUntil: "load" }); }
  screenshot(path) { return this.page.screenshot({ path }); }
  keyDown(key) { return this.page.keyboard.down(FIREFOX_KEYS[key] || key); }
  keyUp(key) { return this.page.keyboard.up(FIREFOX_KEYS[key] || key); }
  mouseMove(x, y) { return this.page.mouse.move(x, y); }
  mouseButton(down) { return down ? this.page.mouse.down() : this.page.mouse.up(); }
  setViewportSize(size) { return this.page.setViewport(size); }
}

// W3C WebDriver's codes of the keys that are no character.
const WEBDRIVER_KEYS = {
  Backspace: "\uE003", Tab: "\uE004", Enter: "\uE007", Shift: "\uE008", Control: "\uE009",
  Alt: "\uE00A", Escape: "\uE00C", Space: "\uE00D", ArrowLeft: "\uE012", ArrowUp: "\uE013",
  ArrowRight: "\uE014", ArrowDown: "\uE015", Delete: "\uE017",
  F1: "\uE031", F2: "\uE032", F3: "\uE033", F4: "\uE034", F5: "\uE035", F6: "\uE036",
  F7: "\uE037", F8: "\uE038", F9: "\uE039", F10: "\uE03A", F11: "\uE03B", F12: "\uE03C",
};

class WebKitTab extends Tab {
  constructor(session) {
    super("webkit");
    this.session = session;
  }
  evaluate(fn, arg) { return this.session.execute(fn.toString(), arg === undefined ? [] : [arg]); }
  navigate(url) { return this.session.navigate(url); }
  async screenshot(path) { writeFileSync(path, await this.session.screenshot()); }
  key(type, key) {
    const value = WEBDRIVER_KEYS[key] || key;
    if ([...value].length !== 1) throw new Error(`no WebDriver key for ${key}`);
    return this.session.performActions([{ type: "key", id: "keyboard",
                                          actions: [{ type, value }] }]);
  }
  keyDown(key) { return this.key("keyDown", key); }
  keyUp(key) { return this.key("keyUp", key); }
  pointer(action) {
    return this.session.performActions([{ type: "pointer", id: "mouse",
                                          parameters: { pointerType: "mouse" },
                                          actions: [action] }]);
  }
  mouseMove(x, y) {
    return this.pointer({ type: "pointerMove", duration: 0, origin: "viewport",
                          x: Math.round(x), y: Math.round(y) });
  }
  mouseButton(down) { return this.pointer({ type: down ? "pointerDown" : "pointerUp", button: 0 }); }
  // The window around the page: as much bigger as its frame and bar take.
  async setViewportSize({ width, height }) {
    const rect = await this.session.windowRect();
    const inner = await this.viewportSize();
    await this.session.windowRect({ width: width + rect.width - inner.width,
                                    height: height + rect.height - inner.height });
    const now = await this.viewportSize();
    if (now.width !== width || now.height !== height) {
      throw new Error(`the page is ${now.width} x ${now.height}, not ${width} x ${height}`);
    }
  }
}

// WebKit's display and driver: started with the first WebKit browser, for
// every one after it, and stopped with the test.
let webkitHost = null;

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once("error", fail);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function startWebKitHost() {
  // Xvfb takes the first free display and writes its number to fd 3; what
  // it says on the way about the displays taken is shown only if it fails.
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2560x1600x24", "-nolisten",
                              "tcp"], { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  let said = "";
  xvfb.stderr.on("data", (data) => { said += data; });
  const display = await new Promise((done, fail) => {
    xvfb.once("error", fail);
    xvfb.once("exit", (code) => fail(new Error(`Xvfb ended (${code}): ${said}`)));
    xvfb.stdio[3].once("data", (data) => done(":" + String(data).trim()));
  });
  xvfb.removeAllListeners("exit");
  const port = await freePort();
  // Without compositing MiniBrowser draws straight to its window: the GL
  // compositing runs in software on Xvfb and halves the rate of the game's
  // ticks.
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display, WEBKIT_DISABLE_COMPOSITING_MODE: "1" },
    stdio: ["ignore", "ignore", "pipe"],
  });
  // Its messages, but for the session bus a desktop would have (none here,
  // and none needed).
  driver.stderr.setEncoding("utf8");
  driver.stderr.on("data", (text) => {
    const lines = text.split("\n").filter((line) => line.trim() && !/D-Bus address/.test(line));
    if (lines.length) process.stderr.write(`WebKit: ${lines.join("\n")}\n`);
  });
  const base = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + 20000;
  for (;;) {
    try {
      const status = await (await fetch(base + "/status")).json();
      if (status.value?.ready !== false) break;
    } catch {
      // Not listening yet.
    }
    if (driver.exitCode !== null || Date.now() > deadline) {
      driver.kill();
      xvfb.kill();
      throw new Error(`${WEBKIT_DRIVER} did not start`);
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  return { xvfb, driver, base };
}

const printed = new Set();
function printVersion(engine, text) {
  if (printed.has(engine)) return;
  printed.add(engine);
  console.log(`${engine}: ${text}`);
}

// A browser of a new profile with one tab: { tab, setOffline(on), close() }
// and, for Chromium, Playwright's context. options: viewport { width, height },
// server (the test server: off the network means it stops, for the engines
// whose driver cannot take the browser off it), and for Chromium any of
// Playwright's context options.
export async function launchEngine(engine, { viewport, server, ...options } = {}) {
  if (engine === "chromium") {
    const context = await chromium.launchPersistentContext(newProfile(engine), {
      executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, viewport, ...options });
    printVersion(engine, `${execFileSync(CHROMIUM, ["--version"]).toString().trim()} ` +
                 `(chromium ${debianVersion("chromium")}), driven by playwright-core ` +
                 `${packageVersion("playwright-core")} over CDP`);
    const page = context.pages()[0] || (await context.newPage());
    return { engine, context, tab: new ChromiumTab(page),
             setOffline: (on) => context.setOffline(on), close: () => context.close() };
  }
  if (engine === "firefox") {
    const browser = await puppeteer.launch({
      browser: "firefox", executablePath: FIREFOX, headless: true,
      userDataDir: newProfile(engine), defaultViewport: null });
    printVersion(engine, `${await browser.version()} (firefox-esr ${debianVersion("firefox-esr")})` +
                 `, driven by puppeteer-core ${packageVersion("puppeteer-core")} over WebDriver BiDi`);
    const page = (await browser.pages())[0] || (await browser.newPage());
    if (viewport) await page.setViewport(viewport);
    return { engine, tab: new FirefoxTab(page), setOffline: (on) => server.setOffline(on),
             close: () => browser.close() };
  }
  if (engine === "webkit") {
    webkitHost ||= startWebKitHost();
    const { base } = await webkitHost;
    // Every session is a new MiniBrowser with a profile of its own that
    // ends with it.
    const session = await WebDriverSession.start(base, {
      "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] } });
    const { browserName, browserVersion } = session.capabilities;
    printVersion(engine, `${browserName} of WebKitGTK ${browserVersion} (libwebkit2gtk-4.1-0 ` +
                 `${debianVersion("libwebkit2gtk-4.1-0")}), driven by WebKitWebDriver ` +
                 `(webkit2gtk-driver ${debianVersion("webkit2gtk-driver")}) over W3C WebDriver`);
    const tab = new WebKitTab(session);
    if (viewport) await tab.setViewportSize(viewport);
    return { engine, tab, setOffline: (on) => server.setOffline(on), close: () => session.end() };
  }
  throw new Error(`no browser engine "${engine}" (there are ${ENGINES.join(", ")})`);
}

// Stops WebKit's driver and display and removes the profiles.
export async function shutdownEngines() {
  if (webkitHost) {
    const { xvfb, driver } = await webkitHost.catch(() => ({}));
    driver?.kill();
    xvfb?.kill();
    webkitHost = null;
  }
  for (const profile of profiles.splice(0)) rmSync(profile, { recursive: true, force: true });
}
