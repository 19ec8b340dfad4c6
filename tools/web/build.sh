#!/usr/bin/env bash
# Builds the browser site: tools/web/build.sh [SITE_DIR] (default
# build-web/site). The folder then holds index.html, page.js, zerant.js,
# zerant.wasm, zerant.data (the data set and fonts), the web app's manifest,
# icons and offline worker (sw.js), each with compressed copies beside it
# (.br, .gz), and the licences (LICENSE, and licences/ with the packed fonts'
# own), ready for any static file server (tools/web/serve.sh).
#
# Needs the native build folder's data set (made here when missing) and the
# wasm libraries (tools/web/wasm-libs.sh, cached per machine).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
site="$(realpath -m "${1:-build-web/site}")"
native="${ZERANT_NATIVE_BUILD:-build}"
work="$root/build-web"

./tools/setup.sh --web
source tools/web/emscripten-env.sh

echo "== the data set (native build folder $native)"
if [ ! -f "$native/CMakeCache.txt" ]; then ./tools/setup.sh "$native"; fi
cmake --build "$native" -j"${ZERANT_JOBS:-2}" --target zerant-data

echo "== wasm libraries"
prefix="$(tools/web/wasm-libs.sh | tail -1)"

echo "== packing the data set and fonts"
stage="$work/stage"
fresh="$work/stage.new"
rm -rf "$fresh"
mkdir -p "$fresh/zerant" "$fresh/fonts"
cp "$native/Options.ini" "$fresh/zerant/"
for folder in DATA english czech; do cp -r "$native/$folder" "$fresh/zerant/"; done
# The player's own files never ship: the page keeps them in the browser.
find "$fresh/zerant" \( -name Save.ini -o -name Player.ini \) -delete
# The files the native game finds for these families on this machine, under
# the names the browser build looks for (media/platform/web/web_font_locator.cpp),
# cut down to the characters the game can draw at all: its texts are
# Windows-1250, so no other character ever reaches a font. Outlines, hinting
# and layout tables stay as they are, so text looks the same as natively.
# Only the faces the game draws with are packed (no bold Liberation Sans).
# Each keeps its licence: the copyright file of the Debian package it comes
# from travels with the site.
font_licences=()
cp1250="$(python3 -c 'print(",".join(sorted({"%X" % ord(c) for c in bytes(range(32, 256)).decode("cp1250", "ignore")})))')"
pack_font() {
  local pattern="$1" name="$2" file package
  file="$(fc-match -f '%{file}' "$pattern")"
  case "$(fc-match -f '%{family}' "$pattern")" in
    *"${pattern%%:*}"*) ;;
    *) echo "font $pattern is not installed (tools/setup.sh installs it)" >&2; exit 1 ;;
  esac
  if ! package="$(dpkg -S "$(realpath "$file")" 2>/dev/null | head -1 | cut -d: -f1)" ||
    [ ! -f "/usr/share/doc/$package/copyright" ]; then
    echo "no package's licence found for the font $file: it cannot be packed" >&2
    exit 1
  fi
  font_licences+=("$name $package")
  hb-subset --font-file="$file" --unicodes="$cp1250" --layout-features='*' --name-IDs='*' \
    --notdef-outline --no-prune-unicode-ranges --passthrough-tables -o "$fresh/fonts/$name"
}
pack_font "DejaVu Sans" DejaVuSans.ttf
pack_font "DejaVu Sans:bold" DejaVuSans-Bold.ttf
pack_font "Liberation Sans" LiberationSans-Regular.ttf
# The link packs the tree; its stamp changes only with the tree's contents.
if [ -d "$stage" ] && diff -r -q "$fresh" "$stage" >/dev/null; then
  rm -rf "$fresh"
else
  rm -rf "$stage"
  mv "$fresh" "$stage"
  touch "$work/stage.stamp"
fi
[ -f "$work/stage.stamp" ] || touch "$work/stage.stamp"

echo "== compiling for WebAssembly"
emcmake cmake -S . -B "$work/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZERANT_WASM_PREFIX="$prefix" -DZERANT_WEB_STAGE="$stage" >/dev/null
cmake --build "$work/wasm" -j"${ZERANT_JOBS:-2}"

echo "== the site"
# The folder is made anew (stale compressed copies would be served); one that
# holds something else than a site is left alone.
if [ -n "$(ls -A "$site" 2>/dev/null)" ] && [ ! -f "$site/index.html" ]; then
  echo "$site holds files but no site: choose another folder" >&2
  exit 1
fi
rm -rf "$site"
mkdir -p "$site"
cp tools/web/site/index.html tools/web/site/page.js tools/web/site/manifest.webmanifest "$site/"
cp "$work/wasm/zerant.js" "$work/wasm/zerant.wasm" "$work/wasm/zerant.data" "$site/"
# The licences: the game's own, and each packed font's from its package.
cp LICENSE "$site/"
mkdir -p "$site/licences"
{
  echo "zerant.data packs the game's data set and these fonts, each under its own licence:"
  echo
  for entry in "${font_licences[@]}"; do
    echo "  ${entry%% *}: ${entry#* }.copyright (from the Debian package ${entry#* })"
  done
  echo
  echo "Everything else of this site is Zerant's own, under the MIT licence in ../LICENSE."
} >"$site/licences/README.txt"
for entry in "${font_licences[@]}"; do
  cp "/usr/share/doc/${entry#* }/copyright" "$site/licences/${entry#* }.copyright"
done
# The favicon and the web app's icons, drawn as the desktop icons are.
"$native/tools/zerant-datagen" --web-icons "$site"
# The offline copy's worker, named by a digest of every other file of the
# site's top folder (the licence texts are only read, never played): a new
# build is a new cache, filled and taken over as a whole.
files=()
while IFS= read -r name; do files+=("$name"); done < <(cd "$site" && find . -maxdepth 1 -type f -printf '%f\n' | sort)
version="$(cd "$site" && cat "${files[@]}" | sha256sum | cut -c1-16)"
list="$(printf '"%s", ' "${files[@]}")"
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|[${list%, }]|" tools/web/site/sw.js >"$site/sw.js"
# The page knows its build too: on a first visit it puts what it loaded into
# that build's cache, so the worker need not download it again.
sed -i -e "s/@VERSION@/$version/" "$site/page.js"
# Compressed copies beside the originals, for any static server to send.
node tools/web/precompress.mjs "$site" "$work/compressed"
echo "Site ready in $site (build $version): serve it with tools/web/serve.sh"
