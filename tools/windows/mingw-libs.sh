#!/usr/bin/env bash
# Builds the C and C++ libraries the Windows build links (zlib, libpng,
# libjpeg-turbo, FreeType, HarfBuzz, SDL2, SDL2_ttf, GoogleTest, Google
# Benchmark) for 64-bit Windows with MinGW-w64 from Debian's source packages,
# the same versions the Linux build uses, so text and pictures come out the
# same. All static: the programs then need no DLL of their own.
#
# The result is cached outside the clone (ZERANT_WINDOWS_CACHE, by default
# ~/.cache/zerant/windows): each library is built once per machine, version
# and recipe (its build function below, and the toolchain file).
# Usage: tools/windows/mingw-libs.sh   (prints the prefix folder on its last line)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$(cd "$here/../../cmake" && pwd)/MinGW-w64-x86_64.cmake"
triplet=x86_64-w64-mingw32
if ! command -v "$triplet-g++-posix" >/dev/null; then
  echo "$triplet-g++-posix not found: run tools/setup.sh --windows" >&2
  exit 1
fi

cache="${ZERANT_WINDOWS_CACHE:-$HOME/.cache/zerant/windows}"
prefix="$cache/prefix"
mkdir -p "$prefix" "$cache/src"

source "$here/../common/deb-source-libs.sh"
build_tag=mingw
target_name=Windows
configure_cmake=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain")
# Every library is built again when the toolchain changes.
recipe_extra="$(cat "$toolchain")"

build_zlib() {
  (cd "$1" && quietly mingw-configure.log env CHOST="$triplet" CC="$triplet-gcc-posix" \
    AR="$triplet-ar" RANLIB="$triplet-ranlib" ./configure --static --prefix="$prefix" &&
    quietly mingw-compile.log make -j"${ZERANT_JOBS:-2}" libz.a &&
    quietly mingw-install.log make install)
}
build_libjpeg-turbo() {
  # The SIMD code needs NASM and decodes to the same pixels; only the static
  # library is built (its tools and test programs are of no use here) and
  # installed by hand, as its install step wants them all.
  local src="$1"
  cmake_configure "$@" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF
  cmake_compile "$src" jpeg-static
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$src/mingw-build/libjpeg.a" "$prefix/lib/"
  cp "$src/mingw-build/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" \
    "$prefix/include/"
}
# The Windows back ends SDL picks by itself (Direct3D, the window surface,
# WASAPI and DirectSound, XInput and raw input), and the dummy video and
# audio drivers the tests run on. The programs have their own main (no
# SDL2main); no test library.
build_libsdl2() {
  cmake_library "$@" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_DISKAUDIO=OFF
}
build_googletest() {
  cmake_library "$@" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}
# Debian's sources take the version from the command line, as its own build
# gives it (they are no git checkout).
build_benchmark() {
  cmake_library "$@" -DGIT_VERSION="${3%%-*}" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON -DBENCHMARK_INSTALL_DOCS=OFF
}
# libpng, FreeType, HarfBuzz and SDL2_ttf are built as for the browser
# (tools/common/deb-source-libs.sh).

ensure_source_index
copy_json_headers --with-package
# SDL2, libjpeg-turbo and Google Benchmark, which need none of the others,
# beside zlib, libpng, FreeType (which reads PNG), HarfBuzz (which uses
# FreeType) and GoogleTest; SDL2_ttf needs both lines.
build_side_by_side "libsdl2 libjpeg-turbo benchmark" "zlib libpng1.6 freetype harfbuzz googletest"
build_one libsdl2-ttf

# The licence texts the packages ship (Debian's copyright file of each
# library's source package), from the trees the libraries were built from.
mkdir -p "$prefix/share/licences"
for name in zlib libpng1.6 libjpeg-turbo freetype harfbuzz libsdl2 libsdl2-ttf; do
  copyright="$(find "$cache/src/$name" -mindepth 3 -maxdepth 3 -path '*/debian/copyright' | head -1)"
  if [ -z "$copyright" ]; then
    echo "no licence text of $name in $cache/src/$name" >&2
    exit 1
  fi
  cp "$copyright" "$prefix/share/licences/$name.txt"
done
echo "$prefix"
