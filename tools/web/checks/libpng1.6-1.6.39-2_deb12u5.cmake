# Configure check results of libpng1.6 1.6.39-2+deb12u5 for WebAssembly (tools/web/wasm-libs.sh)
# emscripten 3.1.6~dfsg-5
set(HAVE_LD_VERSION_SCRIPT "1" CACHE INTERNAL "")
