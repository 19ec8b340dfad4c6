# The browser build (configured with Emscripten's toolchain by
# tools/web/build.sh): the same game sources over the web platform, linked
# into zerant.js and zerant.wasm with the data set and fonts packed beside
# them. The C libraries come from ZERANT_WASM_PREFIX (tools/web/wasm-libs.sh).
set(ZERANT_WASM_PREFIX "" CACHE PATH "Where tools/web/wasm-libs.sh installed the wasm libraries")
set(ZERANT_WEB_STAGE "" CACHE PATH "Folder holding zerant/ (the data tree) and fonts/ to pack")
if(NOT ZERANT_WASM_PREFIX OR NOT ZERANT_WEB_STAGE)
  message(FATAL_ERROR "The browser build is made by tools/web/build.sh")
endif()

add_library(zerant_wasm_libs INTERFACE)
# SDL2's folder as an ordinary include folder: searched before Emscripten's
# own (older) SDL headers, which sit on its system path.
target_include_directories(zerant_wasm_libs INTERFACE ${ZERANT_WASM_PREFIX}/include/SDL2)
target_include_directories(zerant_wasm_libs SYSTEM INTERFACE
  ${ZERANT_WASM_PREFIX}/include ${ZERANT_WASM_PREFIX}/include/freetype2)
foreach(library SDL2_ttf SDL2 harfbuzz freetype png16 jpeg z)
  target_link_libraries(zerant_wasm_libs INTERFACE ${ZERANT_WASM_PREFIX}/lib/lib${library}.a)
endforeach()

# The game throws and catches: JavaScript-based exceptions, everywhere.
# (WebAssembly's own exceptions made neither the ticks nor the start-up
# measurably faster, and every browser runs these.)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(cmake/ZerantBase.cmake)

# The floors as in every build (cmake/ZerantFloors.cmake). The SSE2 and AVX2
# span loops are x86's; the plain loops draw the same pixels. The packed
# fonts' lookup is the web platform's; the wasm libraries bring SDL2_ttf,
# the image codecs and JSON.
set(ZERANT_MEDIA_EXCLUDE "/media/images/span_kernels_(sse2|avx2)\\.cpp$")
set(ZERANT_MEDIA_LIBRARIES zerant_wasm_libs)
set(ZERANT_TEXT_LIBRARIES zerant_wasm_libs)
set(ZERANT_FONT_LOCATOR_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/media/platform/web/web_font_locator.cpp)
set(ZERANT_JSON_LIBRARY)
include(cmake/ZerantFloors.cmake)

# The page's devices, over SDL's browser port.
file(GLOB ZERANT_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS media/platform/sdl/*.cpp
     media/platform/web/*.cpp)
list(REMOVE_ITEM ZERANT_WEB_PLATFORM_SOURCES ${ZERANT_FONT_LOCATOR_SOURCES})
add_library(zerant_web STATIC ${ZERANT_WEB_PLATFORM_SOURCES})
target_link_libraries(zerant_web PUBLIC zerant_media zerant_wasm_libs)
zerant_target_options(zerant_web)

file(GLOB ZERANT_WEB_MAIN_SOURCES CONFIGURE_DEPENDS shell/web/*.cpp)
add_executable(zerant ${ZERANT_WEB_MAIN_SOURCES})
set_target_properties(zerant PROPERTIES SUFFIX ".js")
target_link_libraries(zerant PRIVATE zerant_shell zerant_web)
zerant_target_options(zerant)
set(ZERANT_WEB_PRE_JS ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/site/storage.js
                     ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/site/loop.js)
target_link_options(zerant PRIVATE
  -sENVIRONMENT=web
  -sINVOKE_RUN=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=callMain,UTF8ToString,ccall
  -lidbfs.js
  # Helpers SDL's browser audio calls, which this Emscripten links only on request.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/tools/web/site/library-functions.json
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/site/storage.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/site/loop.js"
  "SHELL:--preload-file ${ZERANT_WEB_STAGE}/zerant@/zerant"
  "SHELL:--preload-file ${ZERANT_WEB_STAGE}/fonts@/fonts")
# The packed tree is no source of the link: tools/web/build.sh touches this
# stamp whenever the tree changes.
set_property(TARGET zerant APPEND PROPERTY LINK_DEPENDS ${ZERANT_WEB_PRE_JS}
             ${ZERANT_WEB_STAGE}/../stage.stamp
             ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/site/library-functions.json)
