# The Windows installer, zerant-VERSION-windows-x64-setup.exe: the installed
# layout (component "installed", tools/windows/CMakeLists.txt) from our own
# script (tools/windows/NSIS.template.in). 64-bit (Debian's NSIS makes 32-bit
# installers by default, which wine64 cannot run), for the player alone
# without administrator rights, into %LOCALAPPDATA%\Programs\Zerant.
#
# One piece, no choice of components: the install rules are run as
# `cmake --install` runs them, which leaves the portable component out.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_ZERANT_PLATFORM}-setup")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zerant)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zerant)
set(CPACK_NSIS_PACKAGE_NAME Zerant)
set(CPACK_NSIS_DISPLAY_NAME Zerant)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MUI_ICON "${CPACK_ZERANT_ICON_FILE}")
set(CPACK_NSIS_MUI_UNIICON "${CPACK_ZERANT_ICON_FILE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "")
