#!/usr/bin/env bash
# Builds the C libraries the browser build links (zlib, libpng, libjpeg-turbo,
# FreeType, HarfBuzz, SDL2, SDL2_ttf) for WebAssembly from Debian's source
# packages, the same versions the native build uses, so text and pictures come
# out the same. Emscripten's own ports would download at build time, which
# this machine cannot do.
#
# The result is cached outside the clone (ZERANT_WASM_CACHE, by default
# ~/.cache/zerant/wasm): each library is built once per machine and version.
# Usage: tools/web/wasm-libs.sh   (prints the prefix folder on its last line)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/emscripten-env.sh"

cache="${ZERANT_WASM_CACHE:-$HOME/.cache/zerant/wasm}"
prefix="$cache/prefix"
sources="$cache/src"
mkdir -p "$prefix" "$sources"

# Debian's source packages are the release's own versions (the security
# updates of the native libraries fix input handling, not drawing).

ensure_source_index() {
  if apt-get source --print-uris -qq zlib >/dev/null 2>&1; then return; fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Adding Debian's source package index (deb-src bookworm)" >&2
  $sudo tee /etc/apt/sources.list.d/zerant-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $sudo apt-get update -qq
}

# The version apt would fetch, as in its .dsc file name (NAME_VERSION.dsc).
source_version() {
  apt-get source --print-uris -qq "$1" | grep -o "'[^']*\.dsc'" | head -1 |
    sed -e "s/^'.*_//" -e "s/\.dsc'$//" -e "s/%2[bB]/+/g"
}

# Unpacks that version (Debian's patches applied) into $sources/NAME; prints
# the folder.
fetch_source() {
  local name="$1" version="$2"
  local folder="$sources/$name"
  if [ ! -f "$folder/.unpacked-$version" ]; then
    rm -rf "$folder" && mkdir -p "$folder"
    (cd "$folder" && apt-get source -qq "$name" >/dev/null 2>&1) || {
      echo "apt-get source $name failed" >&2
      exit 1
    }
    touch "$folder/.unpacked-$version"
  fi
  find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_build() {
  local src="$1"
  shift
  local build="$src/wasm-build"
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$build" -j"${ZERANT_JOBS:-2}" >/dev/null
  cmake --install "$build" >/dev/null
}

build_zlib() {
  (cd "$1" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j"${ZERANT_JOBS:-2}" libz.a >/dev/null && emmake make install >/dev/null)
}
build_libpng1.6() {
  cmake_build "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
}
build_libjpeg-turbo() {
  # Its size_t probe runs a test program through emcmake's node line, which
  # the machine's node refuses: wasm32 is known to have a 4-byte size_t.
  cmake_build "$1" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4
}
build_freetype() {
  cmake_build "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
}
build_harfbuzz() {
  cmake_build "$1" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}
build_libsdl2() {
  cmake_build "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_libsdl2-ttf() {
  cmake_build "$1" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
}

# The header-only JSON library the state dump uses, from Debian's package:
# the system include folder itself must stay out of a wasm build.
copy_json_headers() {
  if [ ! -f /usr/include/nlohmann/json.hpp ]; then
    echo "nlohmann-json3-dev is missing: run tools/setup.sh web" >&2
    exit 1
  fi
  # Copied only when they differ: fresh times would rebuild the whole game.
  if ! diff -r -q /usr/include/nlohmann "$prefix/include/nlohmann" >/dev/null 2>&1; then
    rm -rf "$prefix/include/nlohmann"
    mkdir -p "$prefix/include"
    cp -r /usr/include/nlohmann "$prefix/include/"
  fi
}

build_one() {
  local name="$1" version stamp src started=$SECONDS
  version="$(source_version "$name")"
  if [ -z "$version" ]; then
    echo "no source package $name" >&2
    return 1
  fi
  stamp="$prefix/.built-$name-${version//[:+~]/_}"
  if [ -f "$stamp" ]; then return 0; fi
  echo "Building $name $version for WebAssembly" >&2
  src="$(fetch_source "$name" "$version")"
  "build_$name" "$src"
  touch "$stamp"
  echo "  $name: $((SECONDS - started)) s" >&2
}

ensure_source_index
copy_json_headers
# SDL2 needs none of the others and spends most of its time in its
# configure checks, one compiler run at a time: it builds beside the chain
# zlib, libpng, libjpeg-turbo, FreeType, HarfBuzz, and SDL2_ttf needs both.
sdl_log="$cache/libsdl2-build.log"
(build_one libsdl2 >"$sdl_log" 2>&1) &
sdl_job=$!
# A failure in the chain ends the script only once SDL2's build has ended.
trap 'wait "$sdl_job" 2>/dev/null || true' EXIT
for name in zlib libpng1.6 libjpeg-turbo freetype harfbuzz; do
  build_one "$name"
done
if ! wait "$sdl_job"; then
  cat "$sdl_log" >&2
  echo "libsdl2 failed to build" >&2
  exit 1
fi
cat "$sdl_log" >&2
build_one libsdl2-ttf
echo "$prefix"
