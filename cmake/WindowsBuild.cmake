# The Windows build, cross-compiled on Debian with MinGW-w64
# (tools/windows/build.sh; the toolchain is cmake/MinGW-w64-x86_64.cmake and
# the libraries come from tools/windows/mingw-libs.sh). Every program is
# linked statically: it imports nothing but Windows' own DLLs.

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# HarfBuzz 6.0's package file names its header folder as "/harfbuzz" (it
# builds the path from a variable it never sets): the folder beside its
# library's.
get_target_property(harfbuzz_library harfbuzz::harfbuzz IMPORTED_LOCATION_RELEASE)
get_filename_component(harfbuzz_prefix ${harfbuzz_library} DIRECTORY)
get_filename_component(harfbuzz_prefix ${harfbuzz_prefix} DIRECTORY)
set_target_properties(harfbuzz::harfbuzz PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${harfbuzz_prefix}/include/harfbuzz)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
# Static libraries name no libraries they need themselves: FreeType reads
# PNG and zlib, after HarfBuzz, which uses FreeType.
set(ZERANT_SDL2 SDL2::SDL2-static)
set(ZERANT_SDL2_TTF SDL2_ttf::SDL2_ttf-static harfbuzz::harfbuzz Freetype::Freetype PNG::PNG
                    ZLIB::ZLIB)
# DXGI lists the graphics adapters (media/platform/windows/render_device.cpp).
set(ZERANT_SYSTEM_LIBRARIES dxgi)
set(ZERANT_SYSTEM_PLATFORM windows)

# Installed, the programs sit at the top of their folder and the data set in
# zerant/ beside them (tools/windows/CMakeLists.txt).
set(ZERANT_INSTALL_GAMESDIR . CACHE STRING "Where the programs are installed, under the prefix")
set(CMAKE_INSTALL_DATADIR . CACHE PATH "Read-only data, in the installed tree")

# The programs have their own main (SDL's would replace it).
add_compile_definitions(SDL_MAIN_HANDLED)
add_link_options(-static)

# Every program in the build folder itself, beside the data set and the
# fonts, as the portable game is laid out (the tests and benchmarks find the
# fonts there too).
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# ctest runs the programs under Wine, in a Wine prefix of the build folder's
# own (tools/windows/test.sh makes it before the first test).
find_program(ZERANT_WINE64 wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZERANT_WINE64)
  set(ZERANT_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${ZERANT_WINE_PREFIX} WINEDEBUG=-all
      ${PROJECT_SOURCE_DIR}/tools/windows/wine-run.sh ${ZERANT_WINE64})
endif()

# The fonts the game draws its text with, shipped beside it: the files
# fontconfig picks for these families on Debian (fonts-dejavu-core,
# fonts-liberation2), so text is drawn exactly as there.
set(ZERANT_SHIPPED_FONTS)
foreach(font dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf
             liberation2/LiberationSans-Regular.ttf liberation2/LiberationSans-Bold.ttf)
  set(file /usr/share/fonts/truetype/${font})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: run tools/setup.sh --windows")
  endif()
  list(APPEND ZERANT_SHIPPED_FONTS ${file})
endforeach()
set(ZERANT_FONTS_FOLDER ${PROJECT_BINARY_DIR}/fonts)
set(ZERANT_FONTS_STAMP ${ZERANT_FONTS_FOLDER}/.copied)
add_custom_command(
  OUTPUT ${ZERANT_FONTS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZERANT_FONTS_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZERANT_SHIPPED_FONTS} ${ZERANT_FONTS_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZERANT_FONTS_STAMP}
  DEPENDS ${ZERANT_SHIPPED_FONTS}
  COMMENT "Copying the shipped fonts"
  VERBATIM)
add_custom_target(zerant-fonts ALL DEPENDS ${ZERANT_FONTS_STAMP})

# The resources of a program (tools/windows/zerant.rc.in): the manifest,
# the version information with the commit of the build, and, given ICON,
# the program's icon (drawn with the data set, tools/CMakeLists.txt).
#   zerant_windows_resources(TARGET "File description" [ICON])
set(ZERANT_RESOURCE_FOLDER ${PROJECT_BINARY_DIR}/generated)
set(ZERANT_VERSION_RC_HEADER ${ZERANT_RESOURCE_FOLDER}/zerant_version_rc.h)
add_custom_target(zerant-version-rc
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${ZERANT_VERSION_RC_HEADER}
          -DVERSION=${PROJECT_VERSION} -DFORMAT=rc -P ${PROJECT_SOURCE_DIR}/cmake/ZerantVersion.cmake
  BYPRODUCTS ${ZERANT_VERSION_RC_HEADER}
  COMMENT "Checking the version text of the Windows resources"
  VERBATIM)
set(ZERANT_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
if(PROJECT_VERSION_PATCH)
  set(ZERANT_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
endif()
string(REPLACE "." "," ZERANT_VERSION_COMMAS ${ZERANT_VERSION_QUAD})

function(zerant_windows_resources target description)
  set(ZERANT_RESOURCE_NAME ${target})
  set(ZERANT_RESOURCE_DESCRIPTION ${description})
  set(ZERANT_RESOURCE_MANIFEST ${ZERANT_RESOURCE_FOLDER}/${target}.manifest)
  set(ZERANT_RESOURCE_ICON_LINE "")
  set(depends ${ZERANT_RESOURCE_MANIFEST} ${ZERANT_VERSION_RC_HEADER})
  if(ARGV2 STREQUAL "ICON")
    set(ZERANT_RESOURCE_ICON_LINE "1 ICON \"${ZERANT_ICON_FILE}\"")
    list(APPEND depends ${ZERANT_ICON_FILE})
    add_dependencies(${target} zerant-data)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/tools/windows/zerant.manifest.in ${ZERANT_RESOURCE_MANIFEST}
                 @ONLY)
  set(script ${ZERANT_RESOURCE_FOLDER}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/tools/windows/zerant.rc.in ${script} @ONLY)
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE ${script})
  add_dependencies(${target} zerant-version-rc)
endfunction()
