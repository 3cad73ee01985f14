# fizzant-tool simulate: two runs with the same seed and inputs print the same
# summary and trace; a lost game offered to the table with --finish starts
# anew; a saved game comes back unchanged; bad arguments exit with status 2.
# Usage: cmake -DTOOL=... -DRULES=a RULES.SAV -DWORK=... -P simulate.cmake
file(MAKE_DIRECTORY ${WORK})

function(simulate out)
  execute_process(COMMAND ${TOOL} simulate ${ARGN} OUTPUT_FILE ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "simulate ${ARGN} failed: ${rc}")
  endif()
endfunction()

set(run --level 4 --seed 9 --bot random --rounds --steps 3000)
simulate(${WORK}/a.json ${run} --trace ${WORK}/a.trace)
simulate(${WORK}/b.json ${run} --trace ${WORK}/b.trace)
foreach(kind json trace)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.${kind} ${WORK}/b.${kind} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "two runs with the same seed differ in their ${kind}")
  endif()
endforeach()
file(STRINGS ${WORK}/a.trace lines)
list(LENGTH lines count)
file(READ ${WORK}/a.json summary)
string(JSON steps GET "${summary}" steps)
if(NOT count EQUAL steps OR NOT steps EQUAL 3000)
  message(FATAL_ERROR "${count} trace lines for ${steps} steps")
endif()

# Left alone, "Insane" is lost; its total does not reach the table, so a new game starts.
simulate(${WORK}/lost.json --level 4 --steps 100000)
file(READ ${WORK}/lost.json lost)
string(JSON state GET "${lost}" state)
string(JSON total GET "${lost}" totalScore)
if(NOT state EQUAL 3 OR total LESS_EQUAL 0)
  message(FATAL_ERROR "the game was not lost with a total: state ${state}, total ${total}")
endif()
simulate(${WORK}/finished.json --level 4 --steps 100000 --finish)
file(READ ${WORK}/finished.json finished)
string(JSON state GET "${finished}" state)
string(JSON round GET "${finished}" round)
string(JSON total GET "${finished}" totalScore)
if(NOT state EQUAL 1 OR NOT round EQUAL 1 OR NOT total EQUAL 0)
  message(FATAL_ERROR "--finish did not start a new game: state ${state}, round ${round}, total ${total}")
endif()

# A saved game read and written back unchanged; a lost one cannot be continued.
simulate(${WORK}/saved.json --level 3 --seed 4 --bot random --steps 1500 --save ${WORK}/game.sav)
simulate(${WORK}/resaved.json --load ${WORK}/game.sav --steps 0 --save ${WORK}/game2.sav)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/game.sav ${WORK}/game2.sav RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a saved game read and written back changed")
endif()
simulate(${WORK}/continued.json --load ${WORK}/game.sav --bot random --steps 200)
simulate(${WORK}/lost.json --level 4 --steps 100000 --save ${WORK}/lost.sav)

# A script: the last line holds after the end.
file(WRITE ${WORK}/input.txt "# aim and buttons\n3 10 0 0\n\n4 11 1 0\n")
simulate(${WORK}/scripted.json --level 0 --steps 50 --input ${WORK}/input.txt)
file(WRITE ${WORK}/bad_input.txt "3 10 0\n")

foreach(bad "--level;5" "--level;-1" "--rules;${RULES};--index;6" "--rules;${WORK}/missing.sav"
            "--index;1" "--bot;smart" "--bot;random;--aim;1,2" "--aim;1;2" "--aim;x,2"
            "--input;${WORK}/bad_input.txt" "--input;${WORK}/missing.txt" "--load;${WORK}/a.json" "--load;${WORK}/lost.sav" "--load;${WORK}/missing.sav"
            "--steps;-1" "--level;1;--rules;${RULES}" "--trace;${WORK}/no/such/dir/t")
  execute_process(COMMAND ${TOOL} simulate ${bad} --steps 1 OUTPUT_QUIET ERROR_VARIABLE message RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "simulate ${bad} gave status ${rc}, not 2")
  endif()
endforeach()
