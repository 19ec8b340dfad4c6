// npm test: the browser test in each browser in turn (ZERANT_ENGINES, by
// default chromium,firefox,webkit), each in a node --test of its own, timed.
// Arguments go to node --test (--test-name-pattern=...). The checks of the
// site's files that need no browser run with the first browser only.
import { spawn } from "node:child_process";
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";

import { ENGINES } from "./engines.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const engines = (process.env.ZERANT_ENGINES || ENGINES.join(",")).split(",")
  .map((name) => name.trim()).filter(Boolean);
const unknown = engines.filter((name) => !ENGINES.includes(name));
if (unknown.length || engines.length === 0) {
  console.error(`ZERANT_ENGINES: no browser engine "${unknown.join(", ")}" (there are ` +
                `${ENGINES.join(", ")})`);
  process.exit(2);
}

// The progress files' test catches the browser's download and drives its
// file chooser, which Playwright alone does: it runs in Chromium.
function testFiles(engine) {
  return engine === "chromium" ? ["browser.test.mjs", "progress.test.mjs"] : ["browser.test.mjs"];
}

function runOne(engine, first) {
  return new Promise((done) => {
    const started = Date.now();
    const child = spawn(process.execPath, ["--test", "--test-concurrency=1",
                                           ...process.argv.slice(2), ...testFiles(engine)], {
      cwd: here,
      env: { ...process.env, ZERANT_ENGINES: engine, ZERANT_SITE_CHECKS: first ? "1" : "0" },
      stdio: ["ignore", "pipe", "inherit"],
    });
    let output = "";
    child.stdout.on("data", (data) => {
      process.stdout.write(data);
      output += data;
    });
    child.on("close", (code, signal) => {
      const count = (what) => Number(new RegExp(`^\\S* ?${what} (\\d+)$`, "m").exec(output)?.[1] || 0);
      done({ engine, seconds: Math.round((Date.now() - started) / 1000), code: code ?? signal,
             passed: count("pass"), failed: count("fail"), skipped: count("skipped") });
    });
  });
}

const results = [];
for (const [index, engine] of engines.entries()) {
  console.log(`== the browser test in ${engine}`);
  const result = await runOne(engine, index === 0);
  results.push(result);
  console.log(`${engine}: ${result.seconds} s, ${result.passed} passed, ${result.failed} failed` +
              (result.code === 0 ? "" : ` (exit ${result.code})`));
}
console.log("browser test time per engine: " +
            results.map((r) => `${r.engine} ${r.seconds} s`).join(", "));
const total = (what) => results.reduce((sum, r) => sum + r[what], 0);
console.log(`browser: ${total("passed")} passed, ${total("failed")} failed, ` +
            `${total("skipped")} skipped`);
process.exit(results.every((r) => r.code === 0) ? 0 : 1);
