# The packages `cpack` makes (run in the build folder). What each platform
# makes is chosen here, in one list per platform; what each kind of package
# holds and how it is named lies in cmake/package/GENERATOR.cmake, read by
# cpack for that generator alone.
#
# Install components (the install rules give each file one):
#   installed   the system layout of the platform (tools/linux on Linux):
#               what `cmake --install` installs
#   portable    one folder that runs where it is unpacked (tools/portable),
#               installed only into the packages that ask for it
#   debian      what only the .deb holds (tools/linux), likewise
#
# Before packing, cpack builds zerant-game, which builds everything the
# installation holds and nothing else (no tests, no benchmarks).
set(ZERANT_PACKAGES_Linux DEB TGZ)  # zerant_VERSION_amd64.deb, zerant-VERSION-linux-x86_64.tar.gz
# zerant-VERSION-windows-x64.zip, zerant-VERSION-windows-x64-setup.exe
set(ZERANT_PACKAGES_Windows ZIP NSIS)

set(CPACK_GENERATOR ${ZERANT_PACKAGES_${CMAKE_SYSTEM_NAME}})
if(NOT CPACK_GENERATOR OR NOT TARGET zerant-game)
  return()
endif()

set(CPACK_PACKAGE_NAME zerant)
set(CPACK_PACKAGE_VENDOR "The Zerant developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZERANT_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2-D space shooter with inertia, meteorites and coins")
# Lines of at most 80 characters, as Debian's description wants them.
set(CPACK_PACKAGE_DESCRIPTION "Steer a ship with inertia over a star field, shoot the meteorites\n\
that drift across the screen and collect coins to reach each mission's\n\
score. Six single missions, a five-mission campaign that unlocks one\n\
mission at a time, three ships, texts in English and Czech.\n\
.\n\
zerant-check, the modders' checker, reads a data set of missions, ships,\n\
pictures, sounds and texts as the game does and reports every problem.")
set(CPACK_STRIP_FILES ON)

# The platform's system architecture name, for the packages' names, as the
# players of each system know it (x64 for 64-bit Windows).
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" CPACK_ZERANT_PLATFORM)
if(WIN32)
  set(CPACK_ZERANT_PLATFORM windows-x64)
  set(CPACK_ZERANT_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/tools/windows)
  set(CPACK_ZERANT_ICON_FILE ${PROJECT_BINARY_DIR}/tools/zerant.ico)
  # The installer's own script (NSIS.template.in): cpack looks templates up
  # before it reads the per-generator settings, so the path is set here.
  set(CPACK_MODULE_PATH ${CPACK_ZERANT_WINDOWS_DIR})
endif()

# Read by cpack: what it builds before packing (only what the packages hold,
# whatever else the build folder has) and each generator's own settings.
set(CPACK_ZERANT_BUILD_COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target zerant-game)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package/PerGenerator.cmake)
set(CPACK_ZERANT_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/cmake/package)
include(CPack)
