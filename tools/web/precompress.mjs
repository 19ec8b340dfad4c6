// Writes compressed copies beside the site's files (NAME.br and NAME.gz) for
// any static server to send to browsers that take them; files that hardly
// shrink (pictures already compressed) get none. Brotli at its best takes a
// few seconds for the program and the data pack: the copies are kept in
// CACHE_DIR by the content they compress, so an unchanged file costs nothing
// the next time.
// node tools/web/precompress.mjs SITE_DIR [CACHE_DIR]
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const site = process.argv[2];
const cache = process.argv[3];
if (!site) {
  console.error("usage: node tools/web/precompress.mjs SITE_DIR [CACHE_DIR]");
  process.exit(2);
}
if (cache) mkdirSync(cache, { recursive: true });

const used = new Set();

// The compressed bytes of `bytes` in one encoding, from the cache when there.
function compressed(bytes, ending, compress) {
  if (!cache) return compress(bytes);
  const name = createHash("sha256").update(bytes).digest("hex") + ending;
  used.add(name);
  const key = join(cache, name);
  if (existsSync(key)) return readFileSync(key);
  const result = compress(bytes);
  writeFileSync(key, result);
  return result;
}
// A copy must save at least this share of the file to be worth a request.
const WORTH = 0.95;

let raw = 0;
let sent = 0;
for (const name of readdirSync(site).sort()) {
  // Folders (the licence texts) are left as they are.
  if (/\.(br|gz)$/.test(name) || statSync(join(site, name)).isDirectory()) continue;
  const bytes = readFileSync(join(site, name));
  raw += bytes.length;
  const brotli = compressed(bytes, ".br", (b) => brotliCompressSync(b, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: b.length,
    },
  }));
  const gzip = compressed(bytes, ".gz", (b) => gzipSync(b, { level: 9 }));
  if (brotli.length > bytes.length * WORTH) {
    sent += bytes.length;
    continue;
  }
  writeFileSync(join(site, name + ".br"), brotli);
  writeFileSync(join(site, name + ".gz"), gzip);
  sent += brotli.length;
}
// The cache keeps this build's copies only.
if (cache) {
  for (const name of readdirSync(cache)) if (!used.has(name)) rmSync(join(cache, name));
}
console.log(`site: ${(raw / 1e6).toFixed(2)} MB, ${(sent / 1e6).toFixed(2)} MB as sent compressed`);
