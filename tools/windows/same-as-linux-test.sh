#!/usr/bin/env bash
# The Windows build under Wine plays as the Linux build does (a ctest test of
# the Windows build, run by tools/windows/test.sh, which sets WINEPREFIX and
# DISPLAY): the same zerant-replay script (the intro, the menus, a flight
# with keys) in a window and full screen at 16, 24 and 32 bits gives
# byte-identical frames (PNG), state dumps (the game's folder aside) and
# progress files; then the progress each build wrote is loaded by the other.
#   tools/windows/same-as-linux-test.sh WINDOWS_BUILD LINUX_ZERANT_REPLAY
set -euo pipefail

build="$1"
linux_replay="$2"
wine64=/usr/lib/wine/wine64
: "${WINEPREFIX:?run through tools/windows/test.sh}"
scripts="$(cd "$(dirname "$0")/../../tests/data/replay" && pwd)"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
[ -x "$linux_replay" ] || fail "no Linux zerant-replay at $linux_replay"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One data set for both: the Windows build's own (byte for byte the Linux
# build's, drawn by the same generator).
game_copy() {
  mkdir -p "$1"
  cp -r "$build/Options.ini" "$build/DATA" "$build/english" "$build/czech" "$build/fonts" "$1/"
  # Progress to begin with, written by hand: the builds write their own.
  printf '[ULOZENI]\nmise=3\n' >"$1/DATA/Campaign/Save.ini"
}

# Plays a script in a game folder, from inside it (shots and dumps land there).
play_linux() { (cd "$1" && "$linux_replay" --root "$1" "$scripts/$2" >stdout.txt); }
play_windows() { (cd "$1" && "$wine64" "$build/zerant-replay.exe" --root "Z:$1" "Z:$scripts/$2" >stdout.txt); }

# The dumps name the game's folder: as the program was given it.
without_folder() { sed -e "s|Z:$2|GAME|g" -e "s|$2|GAME|g" "$1"; }

compare() {
  local linux="$1" windows="$2" what="$3" file
  for file in "$linux"/*.png "$linux"/*.json "$linux"/stdout.txt "$linux"/DATA/Campaign/Save.ini; do
    local name="${file#"$linux"/}"
    [ -f "$windows/$name" ] || fail "$what: the Windows build wrote no $name"
    if [[ "$name" == *.json ]]; then
      cmp -s <(without_folder "$file" "$linux") <(without_folder "$windows/$name" "$windows") ||
        fail "$what: $name differs: $(diff <(without_folder "$file" "$linux") \
          <(without_folder "$windows/$name" "$windows") | head -5)"
    else
      cmp -s "$file" "$windows/$name" || fail "$what: $name differs"
    fi
  done
}

compared=0
declare -A first_inode
for mode in window 16 24 32; do
  linux="$work/$mode/linux" windows="$work/$mode/windows"
  game_copy "$linux"
  game_copy "$windows"
  first_inode[$linux/DATA/Campaign/Save.ini]="$(stat -c %i "$linux/DATA/Campaign/Save.ini")"
  first_inode[$windows/DATA/Campaign/Save.ini]="$(stat -c %i "$windows/DATA/Campaign/Save.ini")"
  for folder in "$linux" "$windows"; do
    if [ "$mode" = window ]; then
      sed -i -e 's/^fullscreen=.*/fullscreen=0/' "$folder/Options.ini"
    else
      sed -i -e 's/^fullscreen=.*/fullscreen=1/' -e "s/^hloubka=.*/hloubka=$mode/" "$folder/Options.ini"
    fi
  done
  play_linux "$linux" intro-menus-flight.txt || fail "$mode: Linux zerant-replay ended with status $?"
  play_windows "$windows" intro-menus-flight.txt ||
    fail "$mode: zerant-replay.exe ended with status $?"
  compare "$linux" "$windows" "$mode"
  compared=$((compared + $(ls "$linux"/*.png "$linux"/*.json | wc -l)))
done

# Each build wrote its progress anew (a file put in the old one's place)...
save_linux="$work/window/linux/DATA/Campaign/Save.ini"
save_windows="$work/window/windows/DATA/Campaign/Save.ini"
for save in "$save_linux" "$save_windows"; do
  [ "$(stat -c %i "$save")" != "${first_inode[$save]}" ] || fail "$save was not written"
done
# ... and each loads in the other build.
cp "$save_windows" "$work/window/linux/DATA/Campaign/Save.ini.windows"
cp "$save_linux" "$work/window/windows/DATA/Campaign/Save.ini"
mv "$work/window/linux/DATA/Campaign/Save.ini.windows" "$save_linux"
rm -f "$work/window/linux/"*.json "$work/window/windows/"*.json
play_linux "$work/window/linux" campaign-progress.txt || fail "Linux: status $? with the Windows progress"
play_windows "$work/window/windows" campaign-progress.txt || fail "Windows: status $? with the Linux progress"
for side in linux windows; do
  grep -q '"CampaignReached": 3' "$work/window/$side/progress.json" ||
    fail "the $side build did not load mission 3 from the other build's progress"
done
compare "$work/window/linux" "$work/window/windows" "progress"

# The flight each build recorded (the same keys, flown in a window) is
# watched by both: every build sees the same frames and worlds in either
# recording. The recordings differ only in the date they were made.
watch_both() {
  local recording="$1" name="$2" side folder script
  for side in linux windows; do
    folder="$work/watch-$name/$side"
    game_copy "$folder"
    cp "$recording" "$folder/flight.zrec"
    script="$folder/watch.txt"
    printf 'watch %s\ntick 60\nshot watched.png\ndump watched.json\ntick 400\ndump after.json\n' \
      "$([ "$side" = windows ] && echo "Z:$folder/flight.zrec" || echo "$folder/flight.zrec")" >"$script"
    if [ "$side" = linux ]; then
      (cd "$folder" && "$linux_replay" --root "$folder" "$script" >stdout.txt) ||
        fail "Linux: status $? watching the $name recording"
    else
      (cd "$folder" && "$wine64" "$build/zerant-replay.exe" --root "Z:$folder" "Z:$script" >stdout.txt) ||
        fail "Windows: status $? watching the $name recording"
    fi
    grep -q '"Watching": {' "$folder/watched.json" || fail "$side does not watch the $name recording"
  done
  compare "$work/watch-$name/linux" "$work/watch-$name/windows" "watching the $name recording"
}
for side in linux windows; do
  recordings=("$work/window/$side"/recordings/*.zrec)
  [ -f "${recordings[0]}" ] || fail "the $side build recorded no flight"
  watch_both "${recordings[0]}" "$side"
done
cmp -s "$work/watch-linux/linux/watched.png" "$work/watch-windows/linux/watched.png" ||
  fail "the two builds' recordings of one flight watch to different frames"

echo "$compared frames and dumps identical in a window and at 16, 24 and 32 bits; progress loads both ways;" \
  "each build's recording watches the same in both"
