#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: tools/windows/test.sh [BUILD_DIR]
# [ctest options...] (default build-windows, as tools/windows/build.sh made
# it). ctest starts each test program through wine64
# (CMAKE_CROSSCOMPILING_EMULATOR, cmake/WindowsBuild.cmake), in a Wine prefix
# of the build folder's own, on an Xvfb display of its own.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath "${1:-$root/build-windows}")"
shift || true
wine64=/usr/lib/wine/wine64
if [ ! -x "$wine64" ]; then
  echo "$wine64 not found: run tools/setup.sh --windows" >&2
  exit 1
fi
started=$SECONDS

# Never the player's own ~/.wine: the prefix lives in the build folder.
export WINEPREFIX="$build/wine-prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers asked for (there is no network to fetch them).
export WINEDLLOVERRIDES="mscoree,mshtml="

# The display first: Wine's set-up opens windows of its own.
xvfb_pid=""
wineserver_started=0
stop() {
  if ((wineserver_started)); then /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop EXIT
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(cat "$display_file")"
rm -f "$display_file"

if [ ! -f "$WINEPREFIX/.zerant-ready" ]; then
  echo "== a Wine prefix in $WINEPREFIX"
  prefix_started=$SECONDS
  rm -rf "$WINEPREFIX"
  "$wine64" wineboot -i >/dev/null 2>&1
  # Windows open at once: without a window manager, Wine waits for one to
  # take each window over (2-3 s) unless Wine manages them itself.
  "$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  touch "$WINEPREFIX/.zerant-ready"
  echo "Wine prefix: $((SECONDS - prefix_started)) s"
fi
# One server for the whole run: each test program then starts in a tenth of
# a second instead of starting a server of its own.
/usr/lib/wine/wineserver -p
wineserver_started=1
# Wine's own background programs (services, the desktop) start with the
# first program and stay for the server's life: started here, they hold
# /dev/null, not the output pipe of the first test, which ctest would wait
# on until its time-out.
"$wine64" wineboot >/dev/null 2>&1 </dev/null

echo "== tests under Wine"
status=0
# A failed test runs once more: on a busy machine Wine now and then ends a
# program before it has started (no output at all, in about one run of the
# whole suite in two).
ctest --test-dir "$build" --output-on-failure -j"${ZERANT_JOBS:-2}" --repeat until-pass:2 "$@" ||
  status=$?
echo "Windows tests under Wine: $((SECONDS - started)) s"
exit "$status"
