# Read by cpack once for each generator it runs (CPACK_PROJECT_CONFIG_FILE),
# before it installs anything.

# What the packages hold is built first, and nothing else: the tests and the
# benchmarks are no part of them. (The second generator finds it built.)
execute_process(COMMAND ${CPACK_ZERANT_BUILD_COMMAND} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Building what the packages hold failed")
endif()

# That generator's own settings, from cmake/package/GENERATOR.cmake. A
# platform's new kind of package adds its file here and its generator to
# its list in cmake/ZerantPackages.cmake.
include("${CPACK_ZERANT_PACKAGE_DIR}/${CPACK_GENERATOR}.cmake" OPTIONAL RESULT_VARIABLE found)
if(NOT found)
  message(FATAL_ERROR "No settings for the package generator ${CPACK_GENERATOR} in "
                      "${CPACK_ZERANT_PACKAGE_DIR}")
endif()
