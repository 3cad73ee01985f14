# Reads a save file and writes it back twice with fizzant-tool resave: the
# second pass must reproduce the first byte for byte, and EXPECT_SAME=1 asks
# the first pass to reproduce the input as well.
# Usage: cmake -DTOOL=... -DINPUT=... -DWORK=... [-DEXPECT_SAME=1] -P resave.cmake
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} resave ${INPUT} ${WORK}/first RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "resave ${INPUT} failed: ${rc}")
endif()
execute_process(COMMAND ${TOOL} resave ${WORK}/first ${WORK}/second RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "resave of the first pass failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first ${WORK}/second RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second pass differs from the first")
endif()
if(EXPECT_SAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${INPUT} ${WORK}/first RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${INPUT} did not come back byte for byte")
  endif()
endif()
