// The browser test's server: the site's own server (tools/web/serve.mjs)
// with three hooks the test needs and the shipped site never has.
// - It counts the requests for each file, and how many of them sent the
//   file's body (a "not modified" answer sends none).
// - Its index.html carries a recorder of the page's console errors and of
//   uncaught exceptions and unhandled rejections, kept in
//   window.zerantTestErrors (WebKit's driver shows no console, so the test
//   reads them from the page in every browser).
// - It can stop listening and start again on the same port: for a browser
//   whose driver cannot take it off the network, that is the network gone.
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { handleRequest } from "../../tools/web/serve.mjs";

const RECORDER = `<script>
(() => {
  const errors = window.zerantTestErrors = [];
  const text = (value) => {
    if (value instanceof Error) return value.name + ": " + value.message;
    if (typeof value === "string") return value;
    try { return JSON.stringify(value); } catch { return String(value); }
  };
  const consoleError = console.error;
  console.error = function (...values) {
    errors.push("console error: " + values.map(text).join(" "));
    return consoleError.apply(this, values);
  };
  addEventListener("error", (event) => {
    errors.push("uncaught " + (event.error ? text(event.error) : event.message) +
                " (" + event.filename + ":" + event.lineno + ")");
  });
  addEventListener("unhandledrejection", (event) => {
    errors.push("unhandled rejection: " + text(event.reason));
  });
})();
</script>
`;

// The site's index.html with the recorder as the first script of its head.
function recordingIndex(root) {
  const page = readFileSync(join(root, "index.html"), "utf8");
  const at = page.indexOf("<head>");
  if (at < 0) throw new Error("index.html has no <head>");
  const body = Buffer.from(page.slice(0, at + 6) + "\n" + RECORDER + page.slice(at + 6));
  return { body, tag: `"test-${createHash("sha1").update(body).digest("hex").slice(0, 16)}"` };
}

function fileName(request) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch {
    return request.url;
  }
  return (path.endsWith("/") ? path + "index.html" : path).replace(/^\//, "");
}

// Resolves to the server: { url, requests, clearRequests(), setOffline(on), close() }.
// requests maps a file name to { asked, sent } (sent: answers with the body).
export async function serveTestSite(siteDir) {
  const root = resolve(siteDir);
  const requests = new Map();
  const server = createServer((request, response) => {
    const name = fileName(request);
    const count = requests.get(name) || { asked: 0, sent: 0 };
    requests.set(name, count);
    count.asked++;
    response.on("finish", () => {
      if (response.statusCode === 200 && request.method === "GET") count.sent++;
    });
    if (name !== "index.html" || request.method !== "GET") {
      handleRequest(root, request, response);
      return;
    }
    const { body, tag } = recordingIndex(root);
    const headers = { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-cache",
                      "ETag": tag };
    const match = request.headers["if-none-match"];
    if (match && match.split(",").map((t) => t.trim().replace(/^W\//, "")).includes(tag)) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, "Content-Length": body.length }).end(body);
  });
  const listen = (port) => new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      server.off("error", fail);
      done(server.address().port);
    });
  });
  const port = await listen(0);
  let offline = false;
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    clearRequests: () => requests.clear(),
    async setOffline(on) {
      if (on === offline) return;
      offline = on;
      if (on) {
        const closed = new Promise((done) => server.close(done));
        server.closeAllConnections();
        await closed;
      } else {
        await listen(port);
      }
    },
    close() {
      server.closeAllConnections();
      server.close();
    },
  };
}
