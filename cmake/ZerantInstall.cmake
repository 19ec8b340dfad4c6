# Who answers for the installation and its packages: the .deb's maintainer,
# the changelog's signature, the packages' contact.
set(ZERANT_MAINTAINER "Zerant developers <zerant@example.org>" CACHE STRING
    "Maintainer of the packages, as \"Name <address>\"")
if(NOT ZERANT_MAINTAINER MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
  message(FATAL_ERROR "ZERANT_MAINTAINER must read \"Name <address>\", not \"${ZERANT_MAINTAINER}\"")
endif()

# What every installation holds, whatever its layout: the data set the build
# generates (Options.ini, DATA/ and one folder per language of data/). The
# player's own files (progress, settings, screenshots) are never installed.
#
#   zerant_install_data_set(DESTINATION dir COMPONENT name [EXCLUDE_FROM_ALL])
function(zerant_install_data_set)
  cmake_parse_arguments(PARSE_ARGV 0 arg "EXCLUDE_FROM_ALL" "DESTINATION;COMPONENT" "")
  set(only_when_asked)
  if(arg_EXCLUDE_FROM_ALL)
    set(only_when_asked EXCLUDE_FROM_ALL)
  endif()
  file(GLOB entries LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/data/*)
  set(folders)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry})
      get_filename_component(name ${entry} NAME)
      list(APPEND folders ${PROJECT_BINARY_DIR}/${name})
    endif()
  endforeach()
  install(FILES ${PROJECT_BINARY_DIR}/Options.ini DESTINATION ${arg_DESTINATION}
          COMPONENT ${arg_COMPONENT} ${only_when_asked})
  install(DIRECTORY ${folders} DESTINATION ${arg_DESTINATION}
          COMPONENT ${arg_COMPONENT} ${only_when_asked}
          PATTERN "Save.ini*" EXCLUDE)
endfunction()
