// The game's state as the page's tools give it (Module._zerant_state: the
// JSON zerant-replay dumps), for the browser tests: it says when to look.
// Works with a Playwright page and with the engines' tabs alike.
import assert from "node:assert/strict";

export function state(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._zerant_state())));
}

export async function waitForState(page, what, predicate, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  let last;
  while (Date.now() < deadline) {
    last = await state(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(40);
  }
  assert.fail(`timed out waiting for ${what}; last state: Tick ${last?.Tick}, IntroRunning ` +
              `${last?.IntroRunning}, MenuActive ${last?.MenuActive}, CampaignReached ` +
              `${last?.CampaignReached}`);
}
