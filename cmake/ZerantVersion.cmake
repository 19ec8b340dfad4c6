# Run at build time (cmake -P): writes the version source with the commit the
# program is built from. The file is rewritten only when its text changes, so
# an unchanged checkout rebuilds nothing.
#   -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... [-DFORMAT=rc]
# FORMAT=rc writes the same text as a header for a Windows resource script.
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND commit)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain
                            --untracked-files=no
                    OUTPUT_VARIABLE changes ERROR_QUIET)
    if(changes)
      set(text "${text} (commit ${commit}, with local changes)")
    else()
      set(text "${text} (commit ${commit})")
    endif()
  endif()
endif()
if(FORMAT STREQUAL "rc")
  file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "// Written by the build (cmake/ZerantVersion.cmake).
#define ZERANT_VERSION_TEXT \"${text}\"
" @ONLY)
  return()
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "// Written by the build (cmake/ZerantVersion.cmake).
#include \"shell/main/version.h\"

const char* zerant::VersionText() {
  return \"zerant ${text}\";
}

const char* zerant::VersionNumber() {
  return \"${text}\";
}
" @ONLY)
