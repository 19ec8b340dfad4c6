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
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# The version apt would fetch, as in its .dsc file name (NAME_VERSION.dsc).
source_version() {
  apt-get source --print-uris -qq "$1" | grep -o "'[^']*\.dsc'" | head -1 |
    sed -e "s/^'.*_//" -e "s/\.dsc'$//" -e "s/%2[bB]/+/g"
}

# Downloads that version into $sources/NAME once, and unpacks a fresh tree
# of it (Debian's patches applied) for each build, since some builds adjust
# their sources; prints the tree's folder.
fetch_source() {
  local name="$1" version="$2"
  local folder="$sources/$name"
  if [ ! -f "$folder/.downloaded-$version" ]; then
    rm -rf "$folder" && mkdir -p "$folder"
    (cd "$folder" && apt-get source -qq --download-only "$name" >/dev/null 2>&1) || {
      echo "apt-get source $name failed" >&2
      exit 1
    }
    touch "$folder/.downloaded-$version"
  fi
  find "$folder" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
  # apt-get checked the files against the archive's signed index, as its own
  # unpacking relies on.
  (cd "$folder" && dpkg-source --no-check -x ./*.dsc >/dev/null 2>&1) || {
    echo "unpacking $name failed" >&2
    exit 1
  }
  find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Runs a command with its output kept in the file LOG, shown when it fails.
quietly() {
  local log="$1"
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "failed: $* (all its output is in $log)" >&2
    return 1
  fi
}

# Configures SRC in SRC/wasm-build for WebAssembly; the other arguments are
# the library's own options. A file of known check results for this compiler
# and library version (tools/web/checks/NAME-VERSION.cmake) spares the
# configure step its compiler runs, each a full Emscripten link.
cmake_configure() {
  local src="$1" name="$2" version="$3"
  shift 3
  local build="$src/wasm-build" started=$SECONDS cpu seed=()
  local known="$here/checks/$name-${version//[:+~]/_}.cmake"
  if [ -f "$known" ] && grep -q "^# emscripten $(emscripten_version)\$" "$known"; then
    seed=(-C "$known")
  fi
  rm -rf "$build"
  cpu_now
  cpu=$cpu_total
  quietly "$src/wasm-configure.log" emcmake cmake "${seed[@]}" -S "$src" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cpu_now
  echo "  configure: $((SECONDS - started)) s, processor $((cpu_total - cpu)) s${seed:+ (known check results)}" >&2
  record_checks "$build/CMakeCache.txt" "$name" "$version"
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

# Builds the given targets (all when none) of a configured library.
cmake_compile() {
  local src="$1" started=$SECONDS cpu
  cpu_now
  cpu=$cpu_total
  shift
  quietly "$src/wasm-compile.log" cmake --build "$src/wasm-build" -j"${ZERANT_JOBS:-2}" \
    ${1:+--target "$@"}
  cpu_now
  echo "  compile: $((SECONDS - started)) s, processor $((cpu_total - cpu)) s" >&2
}

# A library whose options leave nothing but the library itself to build.
cmake_library() {
  local src="$1"
  cmake_configure "$@"
  cmake_compile "$src"
  quietly "$src/wasm-install.log" cmake --install "$src/wasm-build"
}

# Sets cpu_total to the processor seconds used so far by this shell's
# finished child processes (the compilers): unlike the elapsed time, it does
# not grow with the machine's other load. The times builtin runs in this
# shell itself (a subshell would count its own children).
cpu_now() {
  local file="$cache/.times-$BASHPID"
  times >"$file"
  cpu_total="$(awk 'NR == 2 {
    split($1, u, "m"); split($2, s, "m")
    printf "%d\n", u[1] * 60 + u[2] + s[1] * 60 + s[2]
  }' "$file")"
  rm -f "$file"
}

emscripten_version() {
  dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo unknown
}

build_zlib() {
  (cd "$1" && quietly wasm-configure.log emconfigure ./configure --static --prefix="$prefix" &&
    quietly wasm-compile.log emmake make -j"${ZERANT_JOBS:-2}" libz.a &&
    quietly wasm-install.log emmake make install)
}
build_libpng1.6() {
  cmake_library "$@" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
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

# The fonts the game ships are TrueType outlines: FreeType's TrueType driver
# and its table loader, the auto-hinter (FreeType picks it for some glyphs,
# so the browser must have it as the native library does), the glyph-name
# list, and the two outline renderers, registered in FreeType's own order.
# The other font formats' drivers, the cache and the SDF renderers are left
# out of both the module list and the sources.
build_freetype() {
  local src="$1" module folder class name list="" keep="base|gzip"
  local modules=(autofit:FT_Module_Class:autofit_module_class
    truetype:FT_Driver_ClassRec:tt_driver_class
    psnames:FT_Module_Class:psnames_module_class
    sfnt:FT_Module_Class:sfnt_module_class
    smooth:FT_Renderer_Class:ft_smooth_renderer_class
    raster:FT_Renderer_Class:ft_raster1_renderer_class)
  for module in "${modules[@]}"; do
    IFS=: read -r folder class name <<<"$module"
    list+="FT_USE_MODULE( $class, $name )"$'\n'
    keep+="|$folder"
  done
  printf '%s' "$list" >"$src/include/freetype/config/ftmodule.h"
  # The module sources are one line each in its source list.
  sed -i -E "/^  src\/([a-z0-9]+)\/[a-z0-9]+\.c\$/{/^  src\/($keep)\//!d}" "$src/CMakeLists.txt"
  cmake_library "$@" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
}
# SDL2_ttf shapes text with HarfBuzz natively, so the browser must too
# (without it, the main menu's text came out differently from the native
# frame). It is one compilation unit already; no subset library and no
# command-line tools.
build_harfbuzz() {
  cmake_library "$@" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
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
build_libsdl2-ttf() {
  cmake_library "$@" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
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
  local name="$1" version stamp src started=$SECONDS cpu
  version="$(source_version "$name")"
  if [ -z "$version" ]; then
    echo "no source package $name" >&2
    return 1
  fi
  # The stamp names the version and the recipe (the build function): a
  # changed recipe builds the library again.
  stamp="$prefix/.built-$name-${version//[:+~]/_}-$(declare -f "build_$name" | md5sum | cut -c1-12)"
  if [ -f "$stamp" ]; then return 0; fi
  echo "Building $name $version for WebAssembly" >&2
  cpu_now
  cpu=$cpu_total
  src="$(fetch_source "$name" "$version")"
  "build_$name" "$src" "$name" "$version"
  touch "$stamp"
  cpu_now
  echo "  $name: $((SECONDS - started)) s, processor $((cpu_total - cpu)) s" >&2
}

ensure_source_index
copy_json_headers
# Two lines of builds side by side, about as long as each other: SDL2 then
# libjpeg-turbo, which need none of the others, beside zlib, libpng,
# FreeType (which reads PNG) and HarfBuzz (which uses FreeType); SDL2_ttf
# needs both lines.
side_log="$cache/side-build.log"
(build_one libsdl2 && build_one libjpeg-turbo) >"$side_log" 2>&1 &
side_job=$!
# A failure in one line ends the script only once the other has ended.
trap 'wait "$side_job" 2>/dev/null || true' EXIT
# In a subshell of its own: the processor time it reports must not take in
# the other line's, which this shell collects whenever that ends.
(for name in zlib libpng1.6 freetype harfbuzz; do build_one "$name"; done)
if ! wait "$side_job"; then
  cat "$side_log" >&2
  echo "libsdl2 or libjpeg-turbo failed to build" >&2
  exit 1
fi
cat "$side_log" >&2
build_one libsdl2-ttf
echo "$prefix"
