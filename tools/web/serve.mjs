// A small static file server for the browser site, on 127.0.0.1 only.
// node tools/web/serve.mjs [SITE_DIR] [PORT]; the browser test starts the
// same server in its own process (tests/web/test-server.mjs wraps
// handleRequest with the test's own hooks).
//
// A compressed copy beside a file (NAME.br, NAME.gz, made by
// tools/web/build.sh) is sent to a browser that takes it. Every answer
// carries validators (an entity tag and the modification time), so a
// browser that has the file already gets "not modified" and no body.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".css": "text/css; charset=utf-8",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".webmanifest": "application/manifest+json",
};
// The encodings tried, best first, with the file name ending they use.
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

function fileStat(path) {
  try {
    const stat = statSync(path);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// The encodings the request accepts (a "q=0" refuses one).
function accepted(request) {
  const header = String(request.headers["accept-encoding"] || "");
  const names = new Set();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const refused = params.some((p) => /^\s*q=0(\.0*)?\s*$/.test(p));
    if (name && !refused) names.add(name);
  }
  return names;
}

// Answers one request for a file of the site in the folder root (absolute).
export function handleRequest(root, request, response) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  const stat = fileStat(file);
  if (!stat || /\.(br|gz)$/.test(file)) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("Not found\n");
    return;
  }
  // The copy to send: the first compressed one the browser takes.
  let sent = file;
  let sentStat = stat;
  let encoding = null;
  const takes = accepted(request);
  for (const [name, ending] of ENCODINGS) {
    const copy = fileStat(file + ending);
    if (takes.has(name) && copy) {
      sent = file + ending;
      sentStat = copy;
      encoding = name;
      break;
    }
  }
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}` +
              `${encoding ? "-" + encoding : ""}"`;
  const headers = {
    "Content-Type": TYPES[extname(file)] || "application/octet-stream",
    // Asked again every time, answered "not modified" while unchanged.
    "Cache-Control": "no-cache",
    "ETag": tag,
    "Last-Modified": new Date(Math.floor(stat.mtimeMs / 1000) * 1000).toUTCString(),
    "Vary": "Accept-Encoding",
  };
  const match = request.headers["if-none-match"];
  const since = Date.parse(request.headers["if-modified-since"] || "");
  const unchanged = match !== undefined
    ? match.split(",").map((t) => t.trim().replace(/^W\//, "")).includes(tag)
    : !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
  if (unchanged) {
    response.writeHead(304, headers).end();
    return;
  }
  if (encoding) headers["Content-Encoding"] = encoding;
  headers["Content-Length"] = sentStat.size;
  response.writeHead(200, headers);
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  createReadStream(sent).pipe(response);
}

// Resolves to { server, url } once listening (port 0 picks a free port).
export function serveSite(siteDir, port = 0) {
  const root = resolve(siteDir);
  const server = createServer((request, response) => handleRequest(root, request, response));
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      done({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] || "build-web/site";
  const port = Number(process.argv[3] || 8080);
  const { url } = await serveSite(site, port);
  console.log(`Serving ${site} at ${url} (Ctrl+C stops)`);
}
