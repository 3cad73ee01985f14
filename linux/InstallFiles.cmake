# Run by `cmake --install` once the prefix is known: writes the desktop
# entry, the metainfo and the manual page naming the installed files, and
# installs them. Set before: FIZZANT_SOURCE, FIZZANT_OUT, FIZZANT_ID,
# VERSION, FIZZANT_SCREENSHOT_URL, FIZZANT_GAMESDIR, FIZZANT_DATADIR.
set(prefix ${CMAKE_INSTALL_PREFIX})
set(FIZZANT_EXEC ${prefix}/${FIZZANT_GAMESDIR}/fizzant)
set(FIZZANT_DATA ${prefix}/${FIZZANT_DATADIR})
set(out ${FIZZANT_OUT}/install)
file(MAKE_DIRECTORY ${out})

configure_file(${FIZZANT_SOURCE}/linux/fizzant.desktop.in ${out}/${FIZZANT_ID}.desktop @ONLY)
file(INSTALL DESTINATION ${prefix}/share/applications TYPE FILE FILES ${out}/${FIZZANT_ID}.desktop)

execute_process(COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${FIZZANT_SOURCE}/CHANGELOG.md
                        -DTEMPLATE=${FIZZANT_SOURCE}/linux/metainfo.xml.in -DOUT=${out}/${FIZZANT_ID}.metainfo.xml
                        -DVERSION=${VERSION} -DFIZZANT_ID=${FIZZANT_ID} -DFIZZANT_SCREENSHOT_URL=${FIZZANT_SCREENSHOT_URL}
                        -P ${FIZZANT_SOURCE}/cmake/Metainfo.cmake
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the metainfo could not be written")
endif()
file(INSTALL DESTINATION ${prefix}/share/metainfo TYPE FILE FILES ${out}/${FIZZANT_ID}.metainfo.xml)

# The manual pages, dated by the changelog's first release, compressed without a time stamp.
file(STRINGS ${FIZZANT_SOURCE}/CHANGELOG.md heading REGEX "^## [0-9]" LIMIT_COUNT 1)
string(REGEX REPLACE "^.* - " "" FIZZANT_DATE "${heading}")
foreach(page fizzant fizzant-tool)
  configure_file(${FIZZANT_SOURCE}/linux/${page}.6.in ${out}/${page}.6 @ONLY)
  execute_process(COMMAND gzip -9nf ${out}/${page}.6 RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the manual page ${page}(6) could not be compressed")
  endif()
  file(INSTALL DESTINATION ${prefix}/share/man/man6 TYPE FILE FILES ${out}/${page}.6.gz)
endforeach()
