# Run at build time (cmake -P): writes the Debian changelog of the package
# from the project's CHANGELOG.md, one entry per release, newest first.
#   -DCHANGELOG=CHANGELOG.md -DOUTPUT=... -DPACKAGE=zerant -DVERSION=0.1
#   -DMAINTAINER="Name <address>"
#
# CHANGELOG.md: "## VERSION (YYYY-MM-DD)" opens a release; "- " opens an
# item, and indented lines go on with it. Anything else is left out.

# The RFC 2822 date Debian wants, at midnight UTC of an ISO date.
function(debian_date iso out)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "CHANGELOG.md: \"${iso}\" is no date (YYYY-MM-DD)")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  set(day_of_month "${CMAKE_MATCH_3}")  # two digits, as date -R writes it
  math(EXPR day "${CMAKE_MATCH_3}")
  # The day of the week (Sakamoto's method: 0 is Sunday).
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${year} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${day_of_month} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# One item as "  * text", wrapped to fit 80 columns under its first word.
function(debian_item text out)
  string(REPLACE "`" "" text "${text}")
  string(REGEX REPLACE "[ \t\n]+" ";" words "${text}")
  set(result "")
  set(line "  *")
  foreach(word ${words})
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 79 AND NOT line STREQUAL "   ")
      string(APPEND result "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  set(${out} "${result}${line}\n" PARENT_SCOPE)
endfunction()

# Lines as a list: the text's own semicolons stand aside meanwhile as a
# control character of the same width.
string(ASCII 31 semicolon)
file(READ "${CHANGELOG}" text)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(entries "")
set(version "")
set(item "")
set(body "")
set(first_version "")

macro(end_item)
  if(NOT item STREQUAL "")
    debian_item("${item}" wrapped)
    string(APPEND body "${wrapped}")
    set(item "")
  endif()
endmacro()
macro(end_release)
  end_item()
  if(NOT version STREQUAL "")
    if(body STREQUAL "")
      message(FATAL_ERROR "CHANGELOG.md: release ${version} lists no change")
    endif()
    string(APPEND entries "${PACKAGE} (${version}) unstable; urgency=medium\n\n${body}\n"
                          " -- ${MAINTAINER}  ${date}\n\n")
  endif()
  set(body "")
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^## +([^ ]+) +\\(([^)]*)\\)")
    end_release()
    set(version "${CMAKE_MATCH_1}")
    debian_date("${CMAKE_MATCH_2}" date)
    if(first_version STREQUAL "")
      set(first_version "${version}")
    endif()
  elseif(version STREQUAL "")
    # The introduction before the first release.
  elseif(line MATCHES "^- (.*)")
    end_item()
    set(item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[ \t]+(.*)" AND NOT item STREQUAL "")
    string(APPEND item " ${CMAKE_MATCH_1}")
  else()
    end_item()
  endif()
endforeach()
end_release()

if(NOT first_version STREQUAL VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is \"${first_version}\", but the project's "
                      "version is ${VERSION}: add a release heading \"## ${VERSION} (YYYY-MM-DD)\"")
endif()
string(REGEX REPLACE "\n\n$" "\n" entries "${entries}")
string(REPLACE "${semicolon}" ";" entries "${entries}")
file(WRITE "${OUTPUT}" "${entries}")
