#!/bin/sh
# Processor time the running game takes on the main menu in full screen on
# a virtual X server without a graphics card (the frame enlarged by the
# processor), for each screen size and scaling mode, as a percentage of one
# core; the same way as bench/cpu_idle.sh, with a window manager so that
# full screen is granted as on a desktop.
#
#   bench/cpu_fullscreen.sh [BUILD_DIR] [SECONDS] [SCREENS] [MODES]
#
# Defaults: build, 10, "1920x1080 3840x2160", "sharp integer". Targets: at
# 1920x1080 sharp under 10 %, at 3840x2160 sharp and integer under 15 %.
set -eu

build=${1:-build}
seconds=${2:-10}
screens=${3:-"1920x1080 3840x2160"}
modes=${4:-"sharp integer"}
program="$build/zerant"

if [ ! -x "$program" ]; then
  echo "cpu_fullscreen: $program not found; build the game first" >&2
  exit 1
fi
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "cpu_fullscreen: $tool is not installed" >&2
    exit 1
  }
done

work=$(mktemp -d)
server_pid=
manager_pid=
game_pid=
stop_game() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill -TERM "$game_pid" 2>/dev/null || true
    sleep 1
    kill -KILL "$game_pid" 2>/dev/null || true
  fi
  game_pid=
}
stop_server() {
  if [ -n "$manager_pid" ]; then
    kill -TERM "$manager_pid" 2>/dev/null || true
    wait "$manager_pid" 2>/dev/null || true
  fi
  manager_pid=
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  server_pid=
}
finish() {
  stop_game
  stop_server
  rm -rf "$work"
}
trap finish EXIT INT TERM

cp "$program" "$work/zerant"
for item in DATA czech english Options.ini portable; do
  if [ -e "$build/$item" ]; then cp -R "$build/$item" "$work/"; fi
done
# The default interval, whatever the build's options say.
if [ -f "$work/Options.ini" ]; then
  sed -i -e 's/^snimkova_frekvence=.*/snimkova_frekvence=25/' "$work/Options.ini"
fi

cpu_ticks() {
  # utime and stime, fields 14 and 15 (the name in field 2 has no spaces).
  awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}

for screen in $screens; do
  rm -f "$work/display"
  # The server picks a free display number and tells it through fd 3.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  server_pid=$!
  tries=0
  while [ ! -s "$work/display" ]; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && {
      echo "cpu_fullscreen: Xvfb did not start" >&2
      exit 1
    }
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
  openbox >/dev/null 2>&1 &
  manager_pid=$!
  sleep 1

  for mode in $modes; do
    SDL_AUDIODRIVER=dummy "$work/zerant" --fullscreen --scale "$mode" >"$work/zerant.log" 2>&1 &
    game_pid=$!
    window=$(timeout 30 xdotool search --sync --name '^zerant$' | head -n 1)
    if [ -z "$window" ]; then
      echo "cpu_fullscreen: the game window did not appear" >&2
      cat "$work/zerant.log" >&2
      exit 1
    fi
    # Past the intro: any typed character ends it. Then let the menu settle.
    sleep 1
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key space
    sleep 2
    size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
    before=$(cpu_ticks)
    sleep "$seconds"
    after=$(cpu_ticks)
    if ! kill -0 "$game_pid" 2>/dev/null; then
      echo "cpu_fullscreen: the game ended during the measurement" >&2
      cat "$work/zerant.log" >&2
      exit 1
    fi
    awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
      -v screen="$screen" -v mode="$mode" -v size="$size" 'BEGIN {
      printf "zerant full screen on %s (window %s), %s, main menu: %.1f %% of one core over %d s\n",
             screen, size, mode, 100 * t / hz / s, s
    }'
    stop_game
  done
  stop_server
done
