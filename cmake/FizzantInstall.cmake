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
