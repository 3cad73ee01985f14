# fizzant-tool difficulty: the same seed prints the same JSON on 1 and on 4
# threads, another seed other figures; a level from a RULES.SAV is measured;
# bad arguments exit with status 2.
# Usage: cmake -DTOOL=... -DRULES=a RULES.SAV -DWORK=... -P difficulty.cmake
file(MAKE_DIRECTORY ${WORK})

function(difficulty out)
  execute_process(COMMAND ${TOOL} difficulty ${ARGN} OUTPUT_FILE ${out} ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "difficulty ${ARGN} failed: ${rc} ${err}")
  endif()
endfunction()

set(run --level 3 --games 4 --cap 30 --quiet)
difficulty(${WORK}/one.json ${run} --seed 3 --threads 1)
difficulty(${WORK}/four.json ${run} --seed 3 --threads 4)
difficulty(${WORK}/other.json ${run} --seed 4 --threads 4)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/one.json ${WORK}/four.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the same seed on 1 and 4 threads printed different JSON")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/one.json ${WORK}/other.json RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "two seeds printed the same JSON")
endif()
file(READ ${WORK}/one.json one)
foreach(band 0 1 2)
  string(JSON games GET "${one}" bands ${band} games)
  string(JSON mean GET "${one}" bands ${band} survivalSeconds mean)
  string(JSON low GET "${one}" bands ${band} survivalSeconds ci95 0)
  if(NOT games EQUAL 4 OR mean GREATER 30 OR low GREATER mean)
    message(FATAL_ERROR "band ${band}: ${games} games, survival ${mean} (from ${low})")
  endif()
endforeach()
string(JSON name GET "${one}" level name)
string(JSON high ERROR_VARIABLE none GET "${one}" level highScores)
if(NOT name STREQUAL "Hard" OR NOT high MATCHES "NOTFOUND$")
  message(FATAL_ERROR "the level is \"${name}\" (high scores: ${high})")
endif()

# A level of a rules file, by its index.
difficulty(${WORK}/file.json --rules ${RULES} --index 5 --games 2 --cap 10 --quiet)
file(READ ${WORK}/file.json file)
string(JSON index GET "${file}" level index)
if(NOT index EQUAL 5)
  message(FATAL_ERROR "measured entry ${index} of the rules file, not 5")
endif()

# Bad arguments.
foreach(bad "--level;5" "--games;0" "--cap;0" "--rules;${WORK}/missing.sav" "--rules;${RULES};--index;99"
            "--threads;-1")
  execute_process(COMMAND ${TOOL} difficulty ${bad} --quiet OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "difficulty ${bad} exited with ${rc}, not 2")
  endif()
endforeach()
