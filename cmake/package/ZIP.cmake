# The portable zip of the Windows game: the archive settings of the Linux
# one (TGZ.cmake), one folder zerant-VERSION-windows-x64/ holding the portable
# game that keeps the player's progress and settings beside itself.
include("${CMAKE_CURRENT_LIST_DIR}/TGZ.cmake")
