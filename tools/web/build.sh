#!/usr/bin/env bash
# Builds the browser site: tools/web/build.sh [SITE_DIR] (default
# build-web/site). The folder then holds index.html, page.js, zerant.js,
# zerant.wasm and zerant.data (the data set and fonts), the licences (LICENSE,
# and licences/ with the packed fonts' own), ready for any static file server
# (tools/web/serve.sh).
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
# the names the browser build looks for (media/platform/web/web_font_locator.cpp).
# Each keeps its licence: the copyright file of the Debian package it comes
# from travels with the site.
font_licences=()
pack_font() {
  local pattern="$1" name="$2" file package
  file="$(fc-match -f '%{file}' "$pattern")"
  case "$(fc-match -f '%{family}' "$pattern")" in
    *"${pattern%%:*}"*) cp "$file" "$fresh/fonts/$name" ;;
    *) echo "font $pattern is not installed (tools/setup.sh installs it)" >&2; exit 1 ;;
  esac
  if ! package="$(dpkg -S "$(realpath "$file")" 2>/dev/null | head -1 | cut -d: -f1)" ||
    [ ! -f "/usr/share/doc/$package/copyright" ]; then
    echo "no package's licence found for the font $file: it cannot be packed" >&2
    exit 1
  fi
  font_licences+=("$name $package")
}
pack_font "DejaVu Sans" DejaVuSans.ttf
pack_font "DejaVu Sans:bold" DejaVuSans-Bold.ttf
pack_font "Liberation Sans" LiberationSans-Regular.ttf
pack_font "Liberation Sans:bold" LiberationSans-Bold.ttf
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
mkdir -p "$site"
cp tools/web/site/index.html tools/web/site/page.js "$site/"
cp "$work/wasm/zerant.js" "$work/wasm/zerant.wasm" "$work/wasm/zerant.data" "$site/"
# The licences: the game's own, and each packed font's from its package.
cp LICENSE "$site/"
rm -rf "$site/licences"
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
echo "Site ready in $site: serve it with tools/web/serve.sh"
