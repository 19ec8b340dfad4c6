#!/bin/sh
# Makes the README's screenshots with zerant-replay from the generated data
# set: tools/make-screenshots.sh [BUILD_DIR]  (run from the repository root)
set -eu
build=${1:-build}
out=docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
cp "$build/Options.ini" "$tmp/"
cp -r "$build/DATA" "$build/english" "$build/czech" "$tmp/"
rm -f "$tmp/DATA/Campaign/Save.ini"

# A click hits what the last menu frame saw under the cursor, so the cursor
# moves one frame ahead of the click.
click() { printf 'move %s %s\ntick 2\nclick\ntick 2\n' "$1" "$2"; }

{
  echo "tick 140"; echo "shot $tmp/intro.png"
  echo "tick 150"; echo "move 60 105"; echo "tick 25"; echo "shot $tmp/menu.png"
  click 60 145; echo "tick 3"; echo "shot $tmp/information.png"; click 60 465
  click 60 185; echo "tick 70"; echo "shot $tmp/about.png"; click 60 465
  click 60 105; click 195 197; echo "move 195 397"; echo "tick 20"; echo "shot $tmp/choice.png"
  echo "move 400 300"; echo "tick 2"
  click 665 465
  echo "down UP"; echo "tick 12"; echo "up UP"; echo "down RIGHT"; echo "tick 10"; echo "up RIGHT"
  for i in 1 2 3; do echo "down SPACE"; echo "tick 1"; echo "up SPACE"; echo "tick 3"; done
  echo "shot $tmp/flight.png"
  echo "char 27"; echo "tick 2"
  # Ice field: five rocks against a ship that does not move.
  click 60 465; click 60 105; click 195 397; click 195 397; click 665 465
  echo "tick 3000"; echo "shot $tmp/loss.png"
  echo "char 27"; echo "tick 2"; click 60 465; echo "close"
} > "$tmp/tour.txt"
"$build/zerant-replay" --root "$tmp" "$tmp/tour.txt"

{
  echo "char 'x'"; echo "tick 2"
  click 60 65; click 665 465
  echo "down UP"; echo "tick 10"; echo "up UP"; echo "tick 30"
  echo "char 'S'"; echo "tick 3"; echo "shot $tmp/win.png"; echo "close"
} > "$tmp/win.txt"
rm -f "$tmp/DATA/Campaign/Save.ini"
"$build/zerant-replay" --root "$tmp" --pilot-keys "$tmp/win.txt"

for shot in intro menu information about choice flight loss win; do
  "$build/tools/zerant-datagen" --shrink "$tmp/$shot.png" "$out/$shot.jpg" 560
done
ls -l "$out"
