# Sourced by the web scripts: Debian's emscripten needs its JavaScript
# optimizer's acorn from Debian's node module folder, which the machine's own
# node does not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# The libraries' configure steps run the compiler hundreds of times; its
# self-check needs to run once, not each time.
export EMCC_SKIP_SANITY_CHECK=1
if ! command -v emcc >/dev/null; then
  echo "emcc not found: run tools/setup.sh web" >&2
  exit 1
fi
