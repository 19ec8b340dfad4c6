#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and
# configures the build folder. Usage: tools/setup.sh [BUILD_DIR] [cmake options...]
# tools/setup.sh --web installs what the browser build and its test need as
# well (Emscripten, the three browsers and WebKit's driver, the test's npm
# packages) and configures nothing;
# tools/setup.sh --windows what the Windows build, its tests and packages
# need (MinGW-w64, Wine, NSIS) and configures nothing.
set -euo pipefail

web=0
windows=0
if [ "${1:-}" = "--web" ]; then
  web=1
  shift
elif [ "${1:-}" = "--windows" ]; then
  windows=1
  shift
fi

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core fonts-liberation2
  libjpeg-dev libpng-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  xvfb xdotool xfonts-base openbox python3
  appstream desktop-file-utils dpkg-dev file lintian
  # The leaderboard server (docs/server.md): HTTP, SQLite, libpq; the
  # PostgreSQL server's binaries for its tests' throw-away cluster.
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql
)
if ((web)); then
  # Emscripten's JavaScript optimizer needs node-acorn; dpkg-dev unpacks the
  # libraries' source packages (tools/web/wasm-libs.sh). The browser test
  # plays the site in Chromium and Firefox ESR, both headless, and in
  # WebKitGTK's MiniBrowser (libwebkit2gtk-4.1-0) under WebKitWebDriver on
  # Xvfb.
  # xz-utils and bzip2 unpack their archives (not on every minimal system).
  # hb-subset (libharfbuzz-bin) cuts the packed fonts down to the characters
  # the game can draw.
  packages+=(emscripten node-acorn dpkg-dev xz-utils bzip2 chromium fontconfig libharfbuzz-bin
    firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0)
  # A node that came with its own npm keeps it; Debian's node needs Debian's.
  if ! command -v npm >/dev/null; then packages+=(npm); fi
fi
if ((windows)); then
  # MinGW-w64's compilers (POSIX threads) and windres; the libraries' sources
  # are unpacked by dpkg-dev and built with Ninja (tools/windows/mingw-libs.sh);
  # Wine runs the tests on Xvfb; NSIS makes the installer.
  packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-tools ninja-build dpkg-dev xz-utils bzip2 wine64 wine nsis)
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
  # Another installation running meanwhile (a second build on the machine)
  # is waited for rather than failed on.
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

cd "$(dirname "$0")/.."
if ((web)); then
  # The browser test's drivers, exactly as locked (no browser download: they
  # drive Debian's chromium and firefox-esr).
  # The version locked is the last that runs on Debian 12's own Node.js 18.
  node_major="$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)"
  if ((node_major < 18)); then
    echo "The browser test needs Node.js 18 or later (found: $(node --version 2>&1))" >&2
    exit 1
  fi
  # Installed again whenever the lock file changes.
  if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.zerant-installed-lock; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp tests/web/package-lock.json tests/web/node_modules/.zerant-installed-lock
  fi
  exit 0
fi
if ((windows)); then exit 0; fi
build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
