# The zerant program's own build settings: its version text and where an
# installed copy finds its data set. zerant-check shares both.
include(GNUInstallDirs)

# The version text, with the commit the build was made from.
set(ZERANT_VERSION_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/zerant_version.cpp)
add_custom_target(zerant-version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${ZERANT_VERSION_SOURCE}
          -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/ZerantVersion.cmake
  BYPRODUCTS ${ZERANT_VERSION_SOURCE}
  COMMENT "Checking the version text"
  VERBATIM)
add_library(zerant_version STATIC ${ZERANT_VERSION_SOURCE})
target_include_directories(zerant_version PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(zerant_version zerant-version)
zerant_target_options(zerant_version)
target_link_libraries(zerant PRIVATE zerant_version)

# The programs go to games/ under the prefix (/usr/games in the .deb), as
# Debian has it for games; a home-folder install may prefer bin.
set(ZERANT_INSTALL_GAMESDIR games CACHE STRING
    "Where zerant and zerant-check are installed, under the prefix")
# The data set is share/zerant under the prefix: found beside the program
# (games/../share/zerant, wherever the tree was unpacked), else where it was
# configured to go.
set(ZERANT_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zerant)
cmake_path(ABSOLUTE_PATH ZERANT_INSTALL_GAMESDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           OUTPUT_VARIABLE ZERANT_FULL_GAMESDIR)
file(RELATIVE_PATH ZERANT_RELATIVE_DATA_DIR ${ZERANT_FULL_GAMESDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/zerant)
add_library(zerant_data_location INTERFACE)
target_compile_definitions(zerant_data_location INTERFACE
  ZERANT_RELATIVE_DATA_DIR="${ZERANT_RELATIVE_DATA_DIR}"
  ZERANT_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/zerant")
target_link_libraries(zerant PRIVATE zerant_data_location)

# The build folder is a portable game: its progress and settings stay in it.
file(WRITE ${PROJECT_BINARY_DIR}/portable
     "This file makes zerant keep its progress and settings in this folder.\n")
