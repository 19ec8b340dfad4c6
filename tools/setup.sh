#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and
# configures the build folder. Usage: tools/setup.sh [BUILD_DIR] [cmake options...]
# tools/setup.sh --web installs what the browser build and its test need as
# well (Emscripten, Chromium, the test's npm packages) and configures nothing.
set -euo pipefail

web=0
if [ "${1:-}" = "--web" ]; then
  web=1
  shift
fi

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core fonts-liberation2
  libjpeg-dev libpng-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xfonts-base python3
  appstream desktop-file-utils dpkg-dev file
)
if ((web)); then
  # Emscripten's JavaScript optimizer needs node-acorn; dpkg-dev unpacks the
  # libraries' source packages (tools/web/wasm-libs.sh); Chromium runs the
  # browser test headless.
  packages+=(emscripten node-acorn dpkg-dev chromium fontconfig)
  # A node that came with its own npm keeps it; Debian's node needs Debian's.
  if ! command -v npm >/dev/null; then packages+=(npm); fi
fi
# The fuzz build (-DZERANT_FUZZ=ON) needs clang and its libFuzzer runtime.
if [[ " $* " == *" -DZERANT_FUZZ=ON "* ]]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$(dirname "$0")/.."
if ((web)); then
  # The browser test's driver, exactly as locked (no browser download: it
  # drives Debian's chromium).
  if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
  exit 0
fi
build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
