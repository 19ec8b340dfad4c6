# The zerant program's own build settings: its version text and where an
# installed copy finds its data set.
include(GNUInstallDirs)

set(ZERANT_VERSION_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/zerant_version.cpp)
add_custom_target(zerant-version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${ZERANT_VERSION_SOURCE}
          -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/ZerantVersion.cmake
  BYPRODUCTS ${ZERANT_VERSION_SOURCE}
  COMMENT "Checking the version text"
  VERBATIM)
target_sources(zerant PRIVATE ${ZERANT_VERSION_SOURCE})
add_dependencies(zerant zerant-version)

# The data set is share/zerant under the prefix: found beside the program
# (bin/../share/zerant, wherever the tree was unpacked), else where it was
# configured to go.
set(ZERANT_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zerant)
file(RELATIVE_PATH ZERANT_RELATIVE_DATA_DIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/zerant)
target_compile_definitions(zerant PRIVATE
  ZERANT_RELATIVE_DATA_DIR="${ZERANT_RELATIVE_DATA_DIR}"
  ZERANT_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/zerant")

# The build folder is a portable game: its progress and settings stay in it.
file(WRITE ${PROJECT_BINARY_DIR}/portable
     "This file makes zerant keep its progress and settings in this folder.\n")
