# The ground floor (base/): one library that every other part of the game
# stands on, with the operating system's side of its seam (base/os/) picked
# by the system the program is built for. The browser build takes the POSIX
# side: Emscripten's C library is a POSIX one.
if(WIN32)
  set(ZERANT_OS_SIDE windows)
else()
  set(ZERANT_OS_SIDE posix)
endif()

file(GLOB_RECURSE ZERANT_BASE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/base/*.cpp)
# Each system's side lives in a folder of base/os/ of its own.
list(FILTER ZERANT_BASE_SOURCES EXCLUDE REGEX "/base/os/[^/]+/")
file(GLOB ZERANT_OS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/base/os/${ZERANT_OS_SIDE}/*.cpp)
if(NOT ZERANT_OS_SOURCES)
  message(FATAL_ERROR "base/os/${ZERANT_OS_SIDE}/ holds no sources: the operating-system seam "
                      "(base/os/system.h) has no implementation for this system yet")
endif()

add_library(zerant_base STATIC ${ZERANT_BASE_SOURCES} ${ZERANT_OS_SOURCES})
target_include_directories(zerant_base PUBLIC ${PROJECT_SOURCE_DIR})
zerant_target_options(zerant_base)
