#!/usr/bin/env bash
# The installer under Wine (a ctest test of the Windows build, run by
# tools/windows/test.sh, which sets WINEPREFIX and DISPLAY): it installs
# silently, without the portable marker and with the data set in zerant/;
# the installed zerant-replay.exe plays a script; the uninstaller removes
# every installed file, the Start-menu entry and the uninstall entry, and
# keeps the player's own files.
#   tools/windows/installer-test.sh BUILD_DIR
set -euo pipefail

build="$1"
wine64=/usr/lib/wine/wine64
: "${WINEPREFIX:?run through tools/windows/test.sh}"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

setup="$(ls "$build"/zerant-*-windows-x64-setup.exe 2>/dev/null | head -1)"
[ -n "$setup" ] || fail "no installer in $build: tools/windows/build.sh makes it (cpack)"

folder='C:\zerant-installer-test\Zerant'
tree="$WINEPREFIX/drive_c/zerant-installer-test/Zerant"
rm -rf "$WINEPREFIX/drive_c/zerant-installer-test"
"$wine64" "$setup" /S "/D=$folder" || fail "the installer ended with status $?"

for file in zerant.exe zerant-check.exe zerant-replay.exe uninstall.exe README.txt \
  fonts/DejaVuSans.ttf zerant/Options.ini zerant/DATA; do
  [ -e "$tree/$file" ] || fail "$file was not installed"
done
[ ! -e "$tree/portable" ] || fail "the installed game got the portable marker"
start_menu="$(find "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/Zerant.lnk' | head -1)"
[ -n "$start_menu" ] || fail "no Start-menu entry"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zerant'
"$wine64" reg query "$key" >/dev/null 2>&1 || fail "no uninstall entry"
# Flight recordings open in the game.
recording_type='HKCU\Software\Classes\Zerant.Recording\shell\open\command'
"$wine64" reg query 'HKCU\Software\Classes\.zrec' 2>/dev/null | grep -q 'Zerant.Recording' ||
  fail ".zrec is not the game's file type"
"$wine64" reg query "$recording_type" 2>/dev/null | grep -qi 'zerant.exe" "%1"' ||
  fail "a .zrec file does not open in zerant.exe"

# The installed game plays the intro and writes a frame.
printf 'tick 140\nshot C:\\zerant-installer-test\\intro.png\nclose\n' \
  >"$WINEPREFIX/drive_c/zerant-installer-test/intro.txt"
"$wine64" "$tree/zerant-replay.exe" --root "$folder\\zerant" \
  'C:\zerant-installer-test\intro.txt' >/dev/null || fail "zerant-replay.exe ended with status $?"
[ -s "$WINEPREFIX/drive_c/zerant-installer-test/intro.png" ] || fail "no frame from the installed game"

# Files of the player's: progress beside the data set, settings in AppData.
echo "player's progress" >"$tree/zerant/DATA/Campaign/Save.ini"
appdata="$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Roaming' | head -1)"
mkdir -p "$appdata/Zerant"
echo "player's settings" >"$appdata/Zerant/Options.ini"

# The uninstaller runs a copy of itself and returns at once: its end is the
# moment the program's folder loses uninstall.exe.
"$wine64" "$tree/uninstall.exe" /S || fail "the uninstaller ended with status $?"
for _ in $(seq 600); do
  [ -e "$tree/uninstall.exe" ] || break
  sleep 0.1
done
for file in zerant.exe zerant-check.exe zerant-replay.exe uninstall.exe README.txt fonts \
  zerant/Options.ini zerant/english; do
  [ ! -e "$tree/$file" ] || fail "$file is left after uninstalling"
done
[ ! -e "$start_menu" ] || fail "the Start-menu entry is left"
! "$wine64" reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry is left"
! "$wine64" reg query 'HKCU\Software\Classes\.zrec' >/dev/null 2>&1 ||
  fail "the .zrec file type is left"
[ "$(cat "$tree/zerant/DATA/Campaign/Save.ini")" = "player's progress" ] ||
  fail "the player's progress went with the program"
[ "$(cat "$appdata/Zerant/Options.ini")" = "player's settings" ] ||
  fail "the player's settings went with the program"
rm -rf "$WINEPREFIX/drive_c/zerant-installer-test" "$appdata/Zerant"
echo "installed, played and uninstalled"
