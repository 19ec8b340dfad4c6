#!/usr/bin/env bash
# The Windows step of continuous integration, one call for .ci/run:
# tools/windows/ci.sh   builds the game, its tests and both packages from the
# clone (tools/windows/build.sh) and runs the tests under Wine
# (tools/windows/test.sh, which prints its own duration). The durations are
# printed even when a part fails, to show how far it got.
set -uo pipefail
cd "$(dirname "$0")/../.."

started=$SECONDS
status=0
tools/windows/build.sh build-windows || status=$?
echo "Windows build and packages: $((SECONDS - started)) s"
if ((status == 0)); then
  tools/windows/test.sh build-windows || status=$?
fi
echo "Windows build and test: $((SECONDS - started)) s"
exit "$status"
