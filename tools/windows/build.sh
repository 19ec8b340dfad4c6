#!/usr/bin/env bash
# Cross-builds the Windows game on Debian: tools/windows/build.sh [BUILD_DIR]
# (default build-windows). The folder then holds the portable game, ready to
# run as it is (zerant.exe, zerant-check.exe, zerant-replay.exe, the data set,
# the fonts and the portable marker), the tests, and the two packages:
#   zerant-VERSION-windows-x64.zip, zerant-VERSION-windows-x64-setup.exe
#
# Needs a native build folder (ZERANT_NATIVE_BUILD, default build; configured
# here when missing), whose zerant-datagen draws the data set and whose
# zerant-replay the frames are compared with, and the
# MinGW-w64 libraries (tools/windows/mingw-libs.sh, cached per machine).
# Extra arguments after BUILD_DIR go to CMake.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
build="$(realpath -m "${1:-build-windows}")"
shift || true
native="${ZERANT_NATIVE_BUILD:-build}"
jobs="${ZERANT_JOBS:-2}"
started=$SECONDS

./tools/setup.sh --windows

echo "== the data generator and the Linux zerant-replay (native build folder $native)"
if [ ! -f "$native/CMakeCache.txt" ]; then ./tools/setup.sh "$native"; fi
cmake --build "$native" -j"$jobs" --target zerant-datagen zerant-replay
datagen="$(realpath "$native/tools/zerant-datagen")"
# The Linux build's zerant-replay: the test that the Windows build plays the
# same frames runs both.
replay="$(realpath "$native/zerant-replay")"

echo "== MinGW-w64 libraries"
prefix="$(tools/windows/mingw-libs.sh | tail -1)"

echo "== compiling for Windows"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW-w64-x86_64.cmake" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DZERANT_HOST_DATAGEN="$datagen" -DZERANT_HOST_REPLAY="$replay" "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j"$jobs"

echo "== packages"
(cd "$build" && cpack -G "ZIP;NSIS" >/dev/null)
echo "Windows build ready in $build ($((SECONDS - started)) s):"
ls -1 "$build"/zerant-*-windows-x64*.{zip,exe} 2>/dev/null
