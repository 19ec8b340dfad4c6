#!/usr/bin/env bash
# Builds the C libraries the browser build links (zlib, libpng, libjpeg-turbo,
# FreeType, HarfBuzz, SDL2, SDL2_ttf) for WebAssembly from Debian's source
# packages, the same versions the native build uses, so text and pictures come
# out the same. Emscripten's own ports would download at build time, which
# this machine cannot do.
#
# The result is cached outside the clone (ZERANT_WASM_CACHE, by default
# ~/.cache/zerant/wasm): each library is built once per machine, version and
# recipe (its build function below).
# Usage: tools/web/wasm-libs.sh   (prints the prefix folder on its last line)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/emscripten-env.sh"

cache="${ZERANT_WASM_CACHE:-$HOME/.cache/zerant/wasm}"
prefix="$cache/prefix"
mkdir -p "$prefix" "$cache/src"

source "$here/../common/deb-source-libs.sh"
build_tag=wasm
target_name=WebAssembly
configure_cmake=(emcmake cmake)

# A file of known check results for this compiler and library version
# (tools/web/checks/NAME-VERSION.cmake) spares the configure step its
# compiler runs, each a full Emscripten link.
configure_seed() {
  local known="$here/checks/$1-${2//[:+~]/_}.cmake"
  if [ -f "$known" ] && grep -q "^# emscripten $(emscripten_version)\$" "$known"; then
    printf '%s\n' -C "$known"
  fi
}
configure_done() {
  record_checks "$1/CMakeCache.txt" "$2" "$3"
}

# Writes the check results of a configure step as a file for
# tools/web/checks/ (copied there by hand when a version changes): the
# internal cache entries the check macros leave, without CMake's own and
# without any that name a path of this machine.
record_checks() {
  local file="$cache/checks/$2-${3//[:+~]/_}.cmake"
  mkdir -p "$cache/checks"
  {
    echo "# Configure check results of $2 $3 for WebAssembly (tools/web/wasm-libs.sh)"
    echo "# emscripten $(emscripten_version)"
    grep -E '^[A-Za-z0-9_]+:INTERNAL=' "$1" |
      grep -v -E '^(CMAKE_[A-Z_]*|FIND_PACKAGE_MESSAGE_DETAILS_[A-Za-z0-9_]*|_[A-Za-z0-9_]*):' |
      grep -v -E '^[^=]*=.*/' | sort |
      sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$file"
}

emscripten_version() {
  dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo unknown
}

build_zlib() {
  (cd "$1" && quietly wasm-configure.log emconfigure ./configure --static --prefix="$prefix" &&
    quietly wasm-compile.log emmake make -j"${ZERANT_JOBS:-2}" libz.a &&
    quietly wasm-install.log emmake make install)
}
build_libjpeg-turbo() {
  # Its size_t probe runs a test program through emcmake's node line, which
  # the machine's node refuses: wasm32 is known to have a 4-byte size_t.
  # Wasm has no SIMD path here; only the static library is built (its
  # command-line tools and test programs would be as many full links) and
  # installed by hand, as its install step wants them all.
  local src="$1"
  cmake_configure "$@" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DSIZE_T=4
  cmake_compile "$src" jpeg-static
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$src/wasm-build/libjpeg.a" "$prefix/lib/"
  cp "$src/wasm-build/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" \
    "$prefix/include/"
}

# The browser build uses video (through the window's pixel buffer, not
# WebGL), audio, events, timers, joysticks and game controllers, and reads
# files (SDL_ttf opens fonts through SDL). Everything else is left out:
# OpenGL ES and its renderer, haptics, sensors, HIDAPI, power, locale, the
# dummy, disk and offscreen drivers, SDL2main and the test library.
build_libsdl2() {
  cmake_library "$@" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
    -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF
}
# libpng, FreeType, HarfBuzz and SDL2_ttf are built as for Windows
# (tools/common/deb-source-libs.sh).

ensure_source_index
copy_json_headers
# SDL2 then libjpeg-turbo, which need none of the others, beside zlib,
# libpng, FreeType (which reads PNG) and HarfBuzz (which uses FreeType);
# SDL2_ttf needs both lines.
build_side_by_side "libsdl2 libjpeg-turbo" "zlib libpng1.6 freetype harfbuzz"
build_one libsdl2-ttf
echo "$prefix"
