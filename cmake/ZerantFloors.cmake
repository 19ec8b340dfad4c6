# The game's floors, one static library each, each linking only the floors
# below it, so that the link checks the order tools/floors.py checks in the
# includes:
#
#   base < media < content, world < campaign < screens < mouse < shell
#
# The leaderboard server (server/) stands on content and world, beside the
# game's upper floors: it links no campaign, screens or shell, no SDL and
# no display or sound.
#
# content and world both stand directly on media; neither links the other.
# The media floor is two libraries: zerant_media (pictures, sound, input,
# the display's surfaces; no SDL) and zerant_media_text (the canvas, which
# draws text with SDL_ttf and finds fonts the system's way). The world needs
# only picture sizes from media, so it links no SDL and no back end, and a
# program of the world alone flies a mission (tests/world).
#
# Before including this, the build says what differs by system:
#   ZERANT_MEDIA_EXCLUDE         regex of media sources this system leaves out
#   ZERANT_MEDIA_LIBRARIES       what media links (image codecs, threads)
#   ZERANT_TEXT_LIBRARIES        what the canvas's text links (SDL_ttf, fontconfig)
#   ZERANT_FONT_LOCATOR_SOURCES  the system's font lookup (media/platform/...)
#   ZERANT_JSON_LIBRARY          the JSON library of the state dumps, if a target
#   ZERANT_SERVER_LIBRARIES      what the server links (HTTP, SQLite, libpq);
#                                unset: no server on this system

# A floor's sources: every .cpp below its folder; the platform back ends and
# the program entries are put together elsewhere.
function(zerant_floor_sources var folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/media/platform/[^/]+/")
  list(FILTER sources EXCLUDE REGEX "/shell/(main|replay|web)/")
  list(FILTER sources EXCLUDE REGEX "/server/main/")
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

function(zerant_floor name)
  cmake_parse_arguments(FLOOR "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${FLOOR_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${FLOOR_LINKS})
  zerant_target_options(${name})
endfunction()

set(ZERANT_TEXT_SOURCE_REGEX "/media/canvas/(canvas|font_cache)\\.cpp$")

zerant_floor_sources(media_sources media)
list(FILTER media_sources EXCLUDE REGEX "${ZERANT_TEXT_SOURCE_REGEX}")
if(ZERANT_MEDIA_EXCLUDE)
  list(FILTER media_sources EXCLUDE REGEX "${ZERANT_MEDIA_EXCLUDE}")
endif()
zerant_floor(zerant_media SOURCES ${media_sources} LINKS zerant_base ${ZERANT_MEDIA_LIBRARIES})

zerant_floor_sources(text_sources media/canvas)
list(FILTER text_sources INCLUDE REGEX "${ZERANT_TEXT_SOURCE_REGEX}")
zerant_floor(zerant_media_text SOURCES ${text_sources} ${ZERANT_FONT_LOCATOR_SOURCES}
             LINKS zerant_media ${ZERANT_TEXT_LIBRARIES})

zerant_floor_sources(content_sources content)
zerant_floor(zerant_content SOURCES ${content_sources} LINKS zerant_media_text)

zerant_floor_sources(world_sources world)
zerant_floor(zerant_world SOURCES ${world_sources} LINKS zerant_media ${ZERANT_JSON_LIBRARY})

zerant_floor_sources(campaign_sources campaign)
zerant_floor(zerant_campaign SOURCES ${campaign_sources} LINKS zerant_content zerant_world)

zerant_floor_sources(screens_sources screens)
zerant_floor(zerant_screens SOURCES ${screens_sources} LINKS zerant_campaign)

zerant_floor_sources(mouse_sources mouse)
zerant_floor(zerant_mouse SOURCES ${mouse_sources} LINKS zerant_screens)

zerant_floor_sources(shell_sources shell)
zerant_floor(zerant_shell SOURCES ${shell_sources} LINKS zerant_mouse)
# The version a recording names: the release alone, so that every build of
# one release (and every platform) writes the same recordings.
target_compile_definitions(zerant_shell PRIVATE ZERANT_GAME_VERSION="${PROJECT_VERSION}")

if(ZERANT_SERVER_LIBRARIES)
  zerant_floor_sources(server_sources server)
  zerant_floor(zerant_server SOURCES ${server_sources}
               LINKS zerant_content zerant_world ${ZERANT_JSON_LIBRARY} ${ZERANT_SERVER_LIBRARIES})
endif()
