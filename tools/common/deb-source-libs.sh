# Sourced by the scripts that build C libraries for another system from
# Debian's source packages (tools/web/wasm-libs.sh, tools/windows/mingw-libs.sh):
# the source index, the downloads, fresh source trees, logs shown on failure,
# processor times and the per-library stamps. The sourcing script sets
#   cache        its own cache folder (source trees, logs)
#   prefix       where the libraries are installed
#   build_tag    names each library's build folder and logs (SRC/TAG-build)
#   target_name  for the progress lines ("WebAssembly", "Windows")
#   configure_cmake  the CMake command line of its configure step, as an array
# and may set recipe_extra, text that belongs to every library's recipe (a
# toolchain file's contents), and define configure_seed/configure_done hooks.

# Debian's source packages are the release's own versions, listed through a
# configuration of our own (APT_CONFIG): the system's sources and package
# lists are left as they are, and no administrator rights are needed. The
# downloads are shared by every target; each build unpacks its own tree.
deb_sources="${ZERANT_DEB_SOURCES:-$HOME/.cache/zerant/deb-src}"

# The source index, refreshed when missing or older than a week (a point
# release replaces the archive's files, and the old ones go away).
ensure_source_index() {
  local apt="$deb_sources/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  cat >"$apt/sources.list" <<'SOURCES'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
SOURCES
  # The lists are this user's own files, so apt fetches as this user.
  cat >"$apt/apt.conf" <<CONFIG
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Sandbox::User "$(id -un)";
CONFIG
  export APT_CONFIG="$apt/apt.conf"
  if [ -n "$(find "$apt/lists" -maxdepth 1 -name '*_Sources*' -mtime -7 2>/dev/null)" ]; then
    return
  fi
  echo "Reading Debian's source package index (deb-src bookworm)" >&2
  # Another build updating the same index meanwhile is waited for.
  quietly "$apt/update.log" apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Retries=3 update
}

# The version apt would fetch, as in its .dsc file name (NAME_VERSION.dsc).
source_version() {
  apt-get source --print-uris -qq "$1" | grep -o "'[^']*\.dsc'" | head -1 |
    sed -e "s/^'.*_//" -e "s/\.dsc'$//" -e "s/%2[bB]/+/g"
}

# Downloads that version into the shared download folder once, and unpacks a
# fresh tree of it (Debian's patches applied) under $cache/src for each
# build, since some builds adjust their sources; prints the tree's folder.
fetch_source() {
  local name="$1" version="$2"
  local download="$deb_sources/$name" folder="$cache/src/$name"
  if [ ! -f "$download/.downloaded-$version" ]; then
    rm -rf "$download" && mkdir -p "$download"
    (cd "$download" && apt-get source -qq --download-only "$name" >/dev/null 2>&1) || {
      echo "apt-get source $name failed" >&2
      exit 1
    }
    touch "$download/.downloaded-$version"
  fi
  rm -rf "$folder" && mkdir -p "$folder"
  # apt-get checked the files against the archive's signed index, as its own
  # unpacking relies on.
  (cd "$folder" && dpkg-source --no-check -x "$download"/*.dsc >/dev/null 2>&1) || {
    echo "unpacking $name failed" >&2
    exit 1
  }
  find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Runs a command with its output kept in the file LOG, shown when it fails.
quietly() {
  local log="$1"
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "failed: $* (all its output is in $log)" >&2
    return 1
  fi
}

# Sets cpu_total to the processor seconds used so far by this shell's
# finished child processes (the compilers): unlike the elapsed time, it does
# not grow with the machine's other load. The times builtin runs in this
# shell itself (a subshell would count its own children).
cpu_now() {
  local file="$cache/.times-$BASHPID"
  times >"$file"
  cpu_total="$(awk 'NR == 2 {
    split($1, u, "m"); split($2, s, "m")
    printf "%d\n", u[1] * 60 + u[2] + s[1] * 60 + s[2]
  }' "$file")"
  rm -f "$file"
}

# Configures SRC in SRC/TAG-build; the other arguments are the library's own
# options. The hook configure_seed NAME VERSION may print options that go
# first (a file of known check results), configure_done BUILD NAME VERSION
# runs after a configure step.
cmake_configure() {
  local src="$1" name="$2" version="$3"
  shift 3
  local build="$src/$build_tag-build" started=$SECONDS cpu seed=()
  if declare -F configure_seed >/dev/null; then
    mapfile -t seed < <(configure_seed "$name" "$version")
  fi
  rm -rf "$build"
  cpu_now
  cpu=$cpu_total
  quietly "$src/$build_tag-configure.log" "${configure_cmake[@]}" "${seed[@]}" -S "$src" \
    -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cpu_now
  echo "  configure: $((SECONDS - started)) s, processor $((cpu_total - cpu)) s${seed:+ (known check results)}" >&2
  if declare -F configure_done >/dev/null; then configure_done "$build" "$name" "$version"; fi
}

# Builds the given targets (all when none) of a configured library.
cmake_compile() {
  local src="$1" started=$SECONDS cpu
  cpu_now
  cpu=$cpu_total
  shift
  quietly "$src/$build_tag-compile.log" cmake --build "$src/$build_tag-build" \
    -j"${ZERANT_JOBS:-2}" ${1:+--target "$@"}
  cpu_now
  echo "  compile: $((SECONDS - started)) s, processor $((cpu_total - cpu)) s" >&2
}

# A library whose options leave nothing but the library itself to build.
cmake_library() {
  local src="$1"
  cmake_configure "$@"
  cmake_compile "$src"
  quietly "$src/$build_tag-install.log" cmake --install "$src/$build_tag-build"
}

# The recipes both targets build alike, so that pictures and text come out
# the same.

build_libpng1.6() {
  cmake_library "$@" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

# The fonts the game ships are TrueType outlines: FreeType's TrueType driver
# and its table loader, the auto-hinter (FreeType picks it for some glyphs,
# so the browser must have it as the native library does), the glyph-name
# list, and the two outline renderers, registered in FreeType's own order.
# The other font formats' drivers, the cache and the SDF renderers are left
# out of both the module list and the sources.
build_freetype() {
  local src="$1" module folder class name list="" keep="base|gzip"
  local modules=(autofit:FT_Module_Class:autofit_module_class
    truetype:FT_Driver_ClassRec:tt_driver_class
    psnames:FT_Module_Class:psnames_module_class
    sfnt:FT_Module_Class:sfnt_module_class
    smooth:FT_Renderer_Class:ft_smooth_renderer_class
    raster:FT_Renderer_Class:ft_raster1_renderer_class)
  for module in "${modules[@]}"; do
    IFS=: read -r folder class name <<<"$module"
    list+="FT_USE_MODULE( $class, $name )"$'\n'
    keep+="|$folder"
  done
  printf '%s' "$list" >"$src/include/freetype/config/ftmodule.h"
  # The module sources are one line each in its source list.
  sed -i -E "/^  src\/([a-z0-9]+)\/[a-z0-9]+\.c\$/{/^  src\/($keep)\//!d}" "$src/CMakeLists.txt"
  cmake_library "$@" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
}
# SDL2_ttf shapes text with HarfBuzz natively, so the browser must too
# (without it, the main menu's text came out differently from the native
# frame). It is one compilation unit already; no subset library and no
# command-line tools.
build_harfbuzz() {
  cmake_library "$@" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}
build_libsdl2-ttf() {
  cmake_library "$@" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
}

# The header-only JSON library the state dump uses, from Debian's package:
# the system include folder itself must stay out of a cross build. Its CMake
# package file finds the headers relative to itself.
copy_json_headers() {
  if [ ! -f /usr/include/nlohmann/json.hpp ]; then
    echo "nlohmann-json3-dev is missing: run tools/setup.sh" >&2
    exit 1
  fi
  # Copied only when they differ: fresh times would rebuild the whole game.
  if ! diff -r -q /usr/include/nlohmann "$prefix/include/nlohmann" >/dev/null 2>&1; then
    rm -rf "$prefix/include/nlohmann"
    mkdir -p "$prefix/include"
    cp -r /usr/include/nlohmann "$prefix/include/"
  fi
  if [ "${1:-}" = --with-package ] &&
    ! diff -r -q /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json" >/dev/null 2>&1; then
    rm -rf "$prefix/share/cmake/nlohmann_json"
    mkdir -p "$prefix/share/cmake"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  fi
}

# Builds the library of source package NAME once per version and recipe.
build_one() {
  local name="$1" version stamp src started=$SECONDS cpu recipe
  version="$(source_version "$name")"
  if [ -z "$version" ]; then
    echo "no source package $name" >&2
    return 1
  fi
  # The stamp names the version and the recipe (the build function, and
  # what the target adds to every recipe): a changed recipe builds the
  # library again.
  recipe="$(declare -f "build_$name")${recipe_extra:+$'\n'$recipe_extra}"
  stamp="$prefix/.built-$name-${version//[:+~]/_}-$(md5sum <<<"$recipe" | cut -c1-12)"
  if [ -f "$stamp" ]; then return 0; fi
  echo "Building $name $version for $target_name" >&2
  cpu_now
  cpu=$cpu_total
  src="$(fetch_source "$name" "$version")"
  "build_$name" "$src" "$name" "$version"
  touch "$stamp"
  cpu_now
  echo "  $name: $((SECONDS - started)) s, processor $((cpu_total - cpu)) s" >&2
}

# Builds two lines of libraries side by side (two lists of names, each built
# in its order), about as long as each other: each line needs only what is
# earlier in it.
build_side_by_side() {
  local side_log="$cache/side-build.log" name
  # Global: the exit trap reads it once this function has gone.
  (for name in $1; do build_one "$name"; done) >"$side_log" 2>&1 &
  side_job=$!
  # A failure in one line ends the script only once the other has ended.
  trap 'wait "$side_job" 2>/dev/null || true' EXIT
  # In a subshell of its own: the processor time it reports must not take
  # in the other line's, which this shell collects whenever that ends.
  (for name in $2; do build_one "$name"; done)
  if ! wait "$side_job"; then
    cat "$side_log" >&2
    echo "one of $1 failed to build" >&2
    exit 1
  fi
  trap - EXIT
  cat "$side_log" >&2
}
