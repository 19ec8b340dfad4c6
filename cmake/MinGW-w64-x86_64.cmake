# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads flavour, whose C++ library has std::thread and std::mutex).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64-x86_64.cmake ...
# The libraries are looked for in CMAKE_FIND_ROOT_PATH (given on the command
# line: tools/windows/mingw-libs.sh's prefix) and in MinGW-w64's own folder;
# programs (the code generators, wine) are the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(ZERANT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZERANT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZERANT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZERANT_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ZERANT_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZERANT_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZERANT_MINGW_TRIPLET})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the .pc files of the libraries built for Windows only,
# never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "")
foreach(root ${CMAKE_FIND_ROOT_PATH})
  set(ENV{PKG_CONFIG_LIBDIR} "$ENV{PKG_CONFIG_LIBDIR}:${root}/lib/pkgconfig:${root}/share/pkgconfig")
endforeach()
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
