# Where `cmake --install` puts the game, following the file-system layout of
# Linux distributions for games: the programs in games/ (Debian keeps games
# in /usr/games, on the PATH of every user, and lintian expects the binaries
# of a package of section "games" there), what they read but never write in
# share/games/fizzant, and the desktop entry, icons, metainfo and manual page
# where the desktop and the documentation tools look for them.
include(GNUInstallDirs)

set(FIZZANT_ID "org.fizzant.Fizzant" CACHE STRING "The reverse-DNS id of the desktop entry and the metainfo")
set(FIZZANT_WEBSITE "" CACHE STRING "The address the control panel's Website button opens (empty: the manual)")

set(FIZZANT_INSTALL_GAMESDIR games)
set(FIZZANT_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/fizzant)
set(FIZZANT_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/fizzant)
# AppStream takes screenshots from the web only: publish the build's
# manual/pictures/board.png (drawn by fizzant-tool render) there. Without an
# address the metainfo has no screenshot, rather than a broken one.
set(FIZZANT_SCREENSHOT_URL "" CACHE STRING
  "The web address of the metainfo's screenshot, a copy of build/manual/pictures/board.png (empty: none)")
if(FIZZANT_SCREENSHOT_URL STREQUAL "")
  message(STATUS "The metainfo has no screenshot: set FIZZANT_SCREENSHOT_URL to the web address of a copy of "
                 "build/manual/pictures/board.png to give it one")
elseif(NOT FIZZANT_SCREENSHOT_URL MATCHES "^https?://")
  message(FATAL_ERROR "FIZZANT_SCREENSHOT_URL must be a web address (http:// or https://), not '${FIZZANT_SCREENSHOT_URL}'")
endif()

# The desktop entry, the metainfo and the manual page name the installed
# program by its full path, so they are written when the prefix is known:
# at install time (cmake --install --prefix may differ from the configured one).
set(FIZZANT_LINUX_SOURCE ${PROJECT_SOURCE_DIR}/linux)
set(FIZZANT_LINUX_OUT ${PROJECT_BINARY_DIR}/linux)
