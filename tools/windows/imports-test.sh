#!/usr/bin/env bash
# Every program of the Windows build imports Windows' own DLLs only (they are
# linked statically: no SDL2.dll, libstdc++-6.dll or libwinpthread-1.dll to
# ship). A DLL counts as Windows' own when the Wine prefix's system32 has it
# (a ctest test, run by tools/windows/test.sh, which sets WINEPREFIX).
#   tools/windows/imports-test.sh PROGRAM.exe...
set -euo pipefail
: "${WINEPREFIX:?run through tools/windows/test.sh}"
system32="$WINEPREFIX/drive_c/windows/system32"
[ -d "$system32" ] || { echo "no $system32" >&2; exit 1; }

status=0
for program in "$@"; do
  imports="$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')"
  [ -n "$imports" ] || { echo "FAILED: $program imports nothing (not a Windows program?)" >&2; status=1; }
  for dll in $imports; do
    if [ -z "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
      echo "FAILED: $(basename "$program") imports $dll, which Windows does not have" >&2
      status=1
    fi
  done
  echo "$(basename "$program"): $(echo $imports)"
done
exit "$status"
