# Run by `cmake --install` (and cpack): installs the menu entry with its
# Exec naming the program where this installation puts it, so that the menu
# starts it whether or not that folder is on the user's PATH.
cmake_path(ABSOLUTE_PATH ZERANT_GAMESDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           NORMALIZE OUTPUT_VARIABLE games)
file(READ "${ZERANT_DESKTOP_ENTRY}" entry)
string(REPLACE "\nExec=zerant " "\nExec=${games}/zerant " entry "${entry}")
file(WRITE "${ZERANT_DESKTOP_STAGED}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZERANT_APPLICATIONS_DIR}" TYPE FILE
     FILES "${ZERANT_DESKTOP_STAGED}")
