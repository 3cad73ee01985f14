# Runs a generator twice into empty folders and compares every file it wrote
# with the other run's and with the build's.
#   GENERATOR  the generator, run as GENERATOR OUTPUT_DIR
#   BUILT      the folder the build's own run wrote
#   SCRATCH    an empty folder for the two runs
#   PATTERN    the files to compare, e.g. *.bmp
#   WHAT       what the files are, for the messages ("bitmaps")
#   EXTRA      further files to compare (optional, ;-list)
file(REMOVE_RECURSE ${SCRATCH})
foreach(run a b)
  execute_process(COMMAND ${GENERATOR} ${SCRATCH}/${run} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator of the ${WHAT} failed (${rc})")
  endif()
endforeach()
file(GLOB files RELATIVE ${SCRATCH}/a ${SCRATCH}/a/${PATTERN})
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "the generator wrote no ${WHAT}")
endif()
foreach(f ${files} ${EXTRA})
  foreach(other ${SCRATCH}/b/${f} ${BUILT}/${f})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/a/${f} ${other} RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
      message(FATAL_ERROR "${f} differs between runs of the generator (${other})")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "${count} ${WHAT}, identical in every run")
