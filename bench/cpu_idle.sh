#!/bin/sh
# Processor time the running game takes while it sits on the main menu: the
# real zerant on a virtual X server for 10 seconds with the default 25 ms
# frame interval, printed as a percentage of one core.
#
#   bench/cpu_idle.sh [BUILD_DIR] [SECONDS]     (defaults: build, 10)
#
# The program runs from a copy of the build's portable program folder
# (program, data, texts, options) so that its save file lands there and not
# in the build.
set -eu

build=${1:-build}
seconds=${2:-10}
program="$build/zerant"

if [ ! -x "$program" ]; then
  echo "cpu_idle: $program not found; build the game first" >&2
  exit 1
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "cpu_idle: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
server_pid=
game_pid=
finish() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill -TERM "$game_pid" 2>/dev/null || true
    sleep 1
    kill -KILL "$game_pid" 2>/dev/null || true
  fi
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT INT TERM

cp "$program" "$work/zerant"
for item in DATA czech english Options.ini portable; do
  if [ -e "$build/$item" ]; then cp -R "$build/$item" "$work/"; fi
done
# The default interval, in a window, whatever the build's options say.
if [ -f "$work/Options.ini" ]; then
  sed -i -e 's/^snimkova_frekvence=.*/snimkova_frekvence=25/' \
         -e 's/^fullscreen=.*/fullscreen=0/' "$work/Options.ini"
fi

# The server picks a free display number and tells it through fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server_pid=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  [ $tries -gt 200 ] && { echo "cpu_idle: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

SDL_AUDIODRIVER=dummy "$work/zerant" >"$work/zerant.log" 2>&1 &
game_pid=$!

window=$(timeout 30 xdotool search --sync --name '^zerant$' | head -n 1)
if [ -z "$window" ]; then
  echo "cpu_idle: the game window did not appear" >&2
  cat "$work/zerant.log" >&2
  exit 1
fi

# Past the intro: any typed character ends it. Then let the menu settle.
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key space
sleep 2

cpu_ticks() {
  # utime and stime, fields 14 and 15 (the name in field 2 has no spaces).
  awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}
before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
if ! kill -0 "$game_pid" 2>/dev/null; then
  echo "cpu_idle: the game ended during the measurement" >&2
  cat "$work/zerant.log" >&2
  exit 1
fi

awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN {
  printf "zerant on the main menu, 25 ms interval: %.1f %% of one core over %d s\n",
         100 * t / hz / s, s
}'
