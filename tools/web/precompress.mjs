// Writes compressed copies beside the site's files (NAME.br and NAME.gz) for
// any static server to send to browsers that take them; files that hardly
// shrink (pictures already compressed) get none.
// node tools/web/precompress.mjs SITE_DIR
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const site = process.argv[2];
if (!site) {
  console.error("usage: node tools/web/precompress.mjs SITE_DIR");
  process.exit(2);
}
// A copy must save at least this share of the file to be worth a request.
const WORTH = 0.95;

let raw = 0;
let sent = 0;
for (const name of readdirSync(site).sort()) {
  if (/\.(br|gz)$/.test(name)) continue;
  const bytes = readFileSync(join(site, name));
  raw += bytes.length;
  const brotli = brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  const gzip = gzipSync(bytes, { level: 9 });
  if (brotli.length > bytes.length * WORTH) {
    sent += bytes.length;
    continue;
  }
  writeFileSync(join(site, name + ".br"), brotli);
  writeFileSync(join(site, name + ".gz"), gzip);
  sent += brotli.length;
}
console.log(`site: ${(raw / 1e6).toFixed(2)} MB, ${(sent / 1e6).toFixed(2)} MB as sent compressed`);
