# fizzant-tool refuses what the game refuses, at once and without reading it:
# a FIFO named like a save file (opening it for reading would wait for a
# writer for ever), and files larger than their kind can be (sparse, so
# nothing is written), each with status 2 and a message naming the reason.
# Usage: cmake -DTOOL=... -DCORPUS=fuzz/corpus -DWORK=... -P refused.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect_refused command file reason)
  set(out "")
  if(command STREQUAL "resave")
    set(out ${WORK}/out)
  endif()
  execute_process(COMMAND timeout 20 ${TOOL} ${command} ${file} ${out}
                  RESULT_VARIABLE rc ERROR_VARIABLE said OUTPUT_QUIET)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${command} ${file}: status ${rc}, not 2 (${said})")
  endif()
  string(FIND "${said}" "${reason}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${command} ${file}: \"${said}\" does not say \"${reason}\"")
  endif()
endfunction()

execute_process(COMMAND mkfifo ${WORK}/GAME.SAV RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "no FIFO")
endif()
foreach(command inspect resave)
  expect_refused(${command} ${WORK}/GAME.SAV "FIFO")
endforeach()

# name, seed, size: the first over the largest file the tool reads at all,
# the second under it but over what a saved game can be.
foreach(case "RULES.SAV;rules_sav/builtins_and_player;40M" "BIG.SAV;gamesave/mid_round;1G"
             "GAME.SAV;gamesave/mid_round;3M")
  list(GET case 0 name)
  list(GET case 1 seed)
  list(GET case 2 size)
  file(REMOVE ${WORK}/${name})
  file(COPY_FILE ${CORPUS}/${seed} ${WORK}/${name})
  execute_process(COMMAND truncate -s ${size} ${WORK}/${name})
  expect_refused(inspect ${WORK}/${name} "larger than")
endforeach()
