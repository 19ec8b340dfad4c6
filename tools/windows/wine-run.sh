#!/bin/sh
# Runs one test program under Wine for ctest (CMAKE_CROSSCOMPILING_EMULATOR,
# cmake/WindowsBuild.cmake): wine-run.sh WINE64 PROGRAM [ARGUMENTS...].
# The program's output goes through files, shown when it ends: a Wine
# background program that its start woke up keeps the output it inherited
# open, and ctest, reading a pipe, would wait for that one until the test's
# time-out although the test had ended.
wine64="$1"
shift
output="$(mktemp)" errors="$(mktemp)"
"$wine64" "$@" >"$output" 2>"$errors"
status=$?
cat "$output"
cat "$errors" >&2
rm -f "$output" "$errors"
exit "$status"
