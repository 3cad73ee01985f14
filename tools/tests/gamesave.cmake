# fizzant-tool with GAME.SAV: inspect reads a saved game and tells whether it
# can be continued; simulate --load continues it the same way every time with
# the same seed, --steps 0 --save writes it back byte for byte, and a game that
# cannot be continued (lost, damaged, missing) is a bad argument.
# Usage: cmake -DTOOL=... -DCORPUS=fuzz/corpus/gamesave -DWORK=... -P gamesave.cmake
file(MAKE_DIRECTORY ${WORK})

function(run_tool out)
  execute_process(COMMAND ${TOOL} ${ARGN} OUTPUT_FILE ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${rc}")
  endif()
endfunction()

# A damaged file: its JSON as the game would keep it, and status 1.
function(run_tool_damaged out)
  execute_process(COMMAND ${TOOL} ${ARGN} OUTPUT_FILE ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${ARGN}: status ${rc}, not 1 for a damaged file")
  endif()
endfunction()

function(expect_json file key expected)
  file(READ ${file} doc)
  string(JSON value GET "${doc}" ${key})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${file}: ${key} is ${value}, not ${expected}")
  endif()
endfunction()

set(game ${CORPUS}/mid_round)
run_tool(${WORK}/inspect.json inspect ${game})
expect_json(${WORK}/inspect.json kind game)
expect_json(${WORK}/inspect.json continuable ON)
file(READ ${WORK}/inspect.json doc)
string(JSON cells LENGTH "${doc}" board)
string(JSON movers LENGTH "${doc}" movers)
if(NOT cells EQUAL 390 OR movers EQUAL 0)
  message(FATAL_ERROR "inspect shows ${cells} board cells and ${movers} movers")
endif()

# A file cut short is shown as the game keeps it: nothing to continue.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${game} ${WORK}/cut)
file(SIZE ${game} size)
math(EXPR half "${size} / 2")
execute_process(COMMAND truncate -s ${half} ${WORK}/cut RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot cut ${WORK}/cut short")
endif()
run_tool_damaged(${WORK}/cut.json inspect ${WORK}/cut)
expect_json(${WORK}/cut.json damaged ON)
expect_json(${WORK}/cut.json continuable OFF)
expect_json(${WORK}/cut.json state 0)

# Continuing: the same seed gives the same run; zero steps write the file back.
set(run simulate --load ${game} --seed 4 --bot random --steps 400)
run_tool(${WORK}/a.json ${run})
run_tool(${WORK}/b.json ${run})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.json ${WORK}/b.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "two runs from the same saved game and seed differ")
endif()
run_tool(${WORK}/zero.json simulate --load ${game} --steps 0 --save ${WORK}/again.sav)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${game} ${WORK}/again.sav RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "simulate --load --steps 0 --save did not write the game back byte for byte")
endif()

foreach(bad ${CORPUS}/game_over ${WORK}/missing.sav ${WORK}/cut)
  execute_process(COMMAND ${TOOL} simulate --load ${bad} --steps 1 OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "simulate --load ${bad} gave status ${rc}, not 2")
  endif()
endforeach()
