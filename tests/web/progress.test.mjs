// Progress files in the browser build, in Debian's headless Chromium: a
// campaign mission won, the settings panel's Progress page downloads the
// file; a browser of a fresh profile imports it through the page's file
// chooser, and the campaign goes on from where it was, after a reload too;
// a damaged file is refused in words and a dropped one is imported. The page
// asks the browser to keep its storage once a mission is won, and the page
// says whether it is kept.
//
// Needs the site (tools/web/build.sh); ZERANT_SITE and CHROMIUM override
// where it and the browser are.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serveSite } from "../../tools/web/serve.mjs";
import { CHROMIUM_ARGS } from "./engines.mjs";
import { state, waitForState } from "./game-state.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.ZERANT_SITE || join(repo, "build-web/site");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const BUTTON = { campaign: 0, start: 4 };
const FRAME_WIDTH = 800;
const FRAME_HEIGHT = 600;

let server;
let url;
const folders = [];

before(async () => {
  for (const [what, path] of [["site", join(site, "index.html")], ["chromium", chromiumPath]]) {
    assert.ok(existsSync(path), `${what} not found at ${path} (build it with tools/web/build.sh)`);
  }
  ({ server, url } = await serveSite(site));
});

after(() => {
  server?.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

function temporaryFolder(prefix) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  folders.push(folder);
  return folder;
}

// A browser of its own profile: its own kept files.
async function openBrowser() {
  const context = await chromium.launchPersistentContext(temporaryFolder("zerant-chromium-"), {
    executablePath: chromiumPath, headless: true, args: CHROMIUM_ARGS, acceptDownloads: true,
    viewport: { width: 1000, height: 700 } });
  const page = context.pages()[0] || (await context.newPage());
  page.on("pageerror", (error) => console.error("page error:", error.message));
  return { context, page };
}

async function openAndStart(page, query = "") {
  await page.goto(url + "index.html" + query);
  await page.waitForSelector("body[data-ready='1']", { timeout: 60000 });
  await page.click("#start");
  await waitForState(page, "the first frame", (s) => s.Tick >= 1);
  await page.keyboard.press("x");  // skips the intro
  await waitForState(page, "the main menu", (s) => !s.IntroRunning && s.MenuButtons[0].Bounds[2] > 0);
}

async function clickButton(page, index) {
  const [left, top, right, bottom] = (await state(page)).MenuButtons[index].Bounds;
  const box = await page.locator("#screen").boundingBox();
  const x = box.x + (((left + right) / 2) * box.width) / FRAME_WIDTH;
  const y = box.y + (((top + bottom) / 2) * box.height) / FRAME_HEIGHT;
  await page.mouse.move(x, y);
  await page.waitForTimeout(150);
  await page.mouse.down();
  await page.mouse.up();
}

// F1, then Up (past Back and Recordings from the first row) to Progress.
async function openProgressPage(page) {
  await page.keyboard.press("F1");
  let s = await waitForState(page, "the settings panel", (s) => s.SettingsPanel.Open);
  for (let i = 0; i < 20 && s.SettingsPanel.Selected !== "Progress"; i++) {
    const before = s.SettingsPanel.Selected;
    await page.keyboard.press("ArrowUp");
    s = await waitForState(page, "the next row", (s) => s.SettingsPanel.Selected !== before, 5000);
  }
  assert.equal(s.SettingsPanel.Selected, "Progress");
  await page.keyboard.press("Enter");
  return waitForState(page, "the progress page", (s) => s.SettingsPanel.Progress.Open);
}

async function closePanel(page) {
  await page.keyboard.press("Escape");
  await page.keyboard.press("Escape");
  await waitForState(page, "the panel closed", (s) => !s.SettingsPanel.Open);
}

// The page's Import line, and the file given to the chooser it opens.
async function importThroughChooser(page, file) {
  await openProgressPage(page);
  await page.keyboard.press("ArrowDown");
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"),
                                       page.keyboard.press("Enter")]);
  assert.equal(chooser.isMultiple(), false);
  await chooser.setFiles(file);
}

describe("progress files", () => {
  let exported;

  test("a won mission asks to keep the storage; Export downloads the progress", async () => {
    const { context, page } = await openBrowser();
    try {
      await openAndStart(page, "?PILOT_KEYS");
      const first = await state(page);
      assert.equal(await page.evaluate(() => Module.zerantPage.storageKept()) !== -1, true,
                   "the page knows whether its storage is kept");
      await clickButton(page, BUTTON.campaign);
      await waitForState(page, "the campaign's choice screen", (s) => s.CampaignMode &&
                         s.MenuButtons[BUTTON.start].Visible);
      await clickButton(page, BUTTON.start);
      await waitForState(page, "the flight", (s) => !s.MenuActive);
      for (let i = 0; i < 20 && !(await state(page)).MissionOver; i++) await page.keyboard.press("s");
      await waitForState(page, "the mission won", (s) => s.MissionOver && s.Score >= s.TargetScore);
      await page.keyboard.press("Escape");
      const won = await waitForState(page, "the progress", (s) => s.MenuActive &&
                                     s.CampaignReached > first.CampaignReached);

      const open = await openProgressPage(page);
      assert.match(open.SettingsPanel.Progress.Facts.at(-1), /^Storage: /);
      assert.equal(open.SettingsPanel.Progress.Facts[0],
                   `Campaign: open to mission ${won.CampaignReached}`);
      const [download] = await Promise.all([page.waitForEvent("download"),
                                            page.keyboard.press("Enter")]);
      assert.match(download.suggestedFilename(), /^Zerant progress .*\.zsave$/);
      const bytes = readFileSync(await download.path());
      assert.match(bytes.toString("latin1"), /^Zerant progress\nformat 1\n/);
      assert.match(bytes.toString("latin1"), new RegExp(`\\[progress\\]\nmission=${won.CampaignReached}\n`));
      exported = { file: join(temporaryFolder("zerant-progress-"), download.suggestedFilename()),
                   reached: won.CampaignReached };
      writeFileSync(exported.file, bytes);
      await closePanel(page);
    } finally {
      await context.close();
    }
  });

  test("a fresh browser imports it and the campaign goes on from there", async () => {
    assert.ok(exported, "the export above made a file");
    const { context, page } = await openBrowser();
    try {
      await openAndStart(page);
      assert.ok((await state(page)).CampaignReached < exported.reached);

      // A damaged copy is refused in words and changes nothing.
      const damaged = join(dirname(exported.file), "damaged.zsave");
      const bytes = readFileSync(exported.file);
      bytes[bytes.length - 3] ^= 1;
      writeFileSync(damaged, bytes);
      await importThroughChooser(page, damaged);
      await page.waitForSelector("#dialog:not([hidden])");
      assert.match(await page.textContent("#dialog-text"),
                   /Cannot import damaged\.zsave: it is damaged/);
      await page.click("#dialog-ok");
      assert.ok((await state(page)).CampaignReached < exported.reached);
      await closePanel(page);

      await importThroughChooser(page, exported.file);
      const imported = await waitForState(page, "the imported progress",
                                          (s) => s.CampaignReached === exported.reached);
      assert.match(imported.SettingsPanel.Status, /campaign open to mission/);
      await closePanel(page);
      await page.waitForFunction(() => Module.zerantStorage.stores() > 0 &&
                                 Module.zerantStorage.idle());

      // Kept in the browser's storage as every save is.
      await openAndStart(page);
      assert.equal((await state(page)).CampaignReached, exported.reached);
    } finally {
      await context.close();
    }
  });

  test("a progress file dropped on the page is imported", async () => {
    assert.ok(exported, "the export above made a file");
    const { context, page } = await openBrowser();
    try {
      await openAndStart(page);
      const bytes = [...readFileSync(exported.file)];
      await page.evaluate((fileBytes) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(fileBytes)], "carried.zsave"));
        document.getElementById("stage").dispatchEvent(
          new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }, bytes);
      const imported = await waitForState(page, "the dropped progress",
                                          (s) => s.CampaignReached === exported.reached);
      assert.ok(imported.Notices.some((text) => /campaign open to mission/.test(text)),
                JSON.stringify(imported.Notices));
    } finally {
      await context.close();
    }
  });
});
