# Writes the AppStream metainfo: the template with the id, the screenshot
# (none when its address is empty) and the releases taken from CHANGELOG.md
# (each "## VERSION - DATE" heading with the bullets of its "### For players"
# part). The changelog's first version must be the program's.
# Inputs: CHANGELOG, TEMPLATE, OUT, VERSION, FIZZANT_ID, FIZZANT_SCREENSHOT_URL.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${CHANGELOG} lines ENCODING UTF-8)
set(releases "")
set(first "")
set(in_players FALSE)
set(items "")
set(item "")

macro(close_item)
  if(NOT item STREQUAL "")
    string(REPLACE "&" "&amp;" item "${item}")
    string(REPLACE "<" "&lt;" item "${item}")
    string(REPLACE ">" "&gt;" item "${item}")
    string(APPEND items "          <li>${item}</li>\n")
    set(item "")
  endif()
endmacro()
macro(close_release)
  close_item()
  if(DEFINED version)
    string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n      <description>\n"
                           "        <ul>\n${items}        </ul>\n      </description>\n    </release>\n")
  endif()
  set(items "")
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^## ([0-9][0-9.]*) - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    set(next_version ${CMAKE_MATCH_1})
    set(next_date ${CMAKE_MATCH_2})
    close_release()
    set(version ${next_version})
    set(date ${next_date})
    if(first STREQUAL "")
      set(first ${version})
    endif()
    set(in_players FALSE)
  elseif(line MATCHES "^### ")
    close_item()
    if(line STREQUAL "### For players")
      set(in_players TRUE)
    else()
      set(in_players FALSE)
    endif()
  elseif(in_players AND line MATCHES "^- (.*)$")
    set(next_item "${CMAKE_MATCH_1}")
    close_item()
    set(item "${next_item}")
  elseif(in_players AND line MATCHES "^  +(.*)$" AND NOT item STREQUAL "")
    string(APPEND item " ${CMAKE_MATCH_1}")
  endif()
endforeach()
close_release()

if(NOT first STREQUAL VERSION)
  message(FATAL_ERROR "CHANGELOG.md begins with version '${first}', but the program is ${VERSION}: "
                      "add an entry for ${VERSION} at its top")
endif()
string(REGEX REPLACE "\n$" "" releases "${releases}")
set(FIZZANT_RELEASES "${releases}")
# The screenshot only where it has an address.
set(FIZZANT_SCREENSHOTS "")
if(NOT FIZZANT_SCREENSHOT_URL STREQUAL "")
  string(REPLACE "&" "&amp;" url "${FIZZANT_SCREENSHOT_URL}")
  string(CONCAT FIZZANT_SCREENSHOTS
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>A round in play on the level Insane</caption>\n"
         "      <image>${url}</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()
configure_file(${TEMPLATE} ${OUT} @ONLY)
