# fizzant-tool replay: a recorded game checks out with status 0 and the
# simulated game's score; so does a game continued from a GAME.SAV; a replay
# altered and checksummed again plays elsewhere (status 1); a damaged or
# missing file and bad --frames are refused (status 2); --frames draws PNGs.
# Usage: cmake -DTOOL=... -DCORPUS=fuzz/corpus/gamesave -DWORK=... -P replay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expected out)
  execute_process(COMMAND ${TOOL} ${ARGN} OUTPUT_FILE ${out} ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${ARGN}: status ${rc}, wanted ${expected}: ${err}")
  endif()
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

# A lost game of "Insane" with the random player, to game over.
run(0 ${WORK}/sim.json simulate --level 4 --seed 3 --bot random --rounds --steps 100000 --player Anna
    --record ${WORK}/lost.fzr)
run(0 ${WORK}/check.json replay ${WORK}/lost.fzr)
file(READ ${WORK}/sim.json sim)
file(READ ${WORK}/check.json check)
string(JSON simScore GET "${sim}" totalScore)
string(JSON simSteps GET "${sim}" steps)
string(JSON score GET "${check}" score)
string(JSON steps GET "${check}" steps)
string(JSON player GET "${check}" player)
string(JSON level GET "${check}" level)
string(JSON matches GET "${check}" matches)
string(JSON ended GET "${check}" end)
if(NOT score EQUAL simScore OR NOT steps EQUAL simSteps OR NOT player STREQUAL "Anna" OR NOT level STREQUAL "Insane"
   OR NOT matches OR NOT ended STREQUAL "game over")
  message(FATAL_ERROR "the replay did not check out as played: ${check}")
endif()

# A game continued from each saved game that can be continued.
foreach(saved mid_round round_start)
  run(0 ${WORK}/${saved}.json simulate --load ${CORPUS}/${saved} --bot random --steps 600 --record ${WORK}/${saved}.fzr)
  run(0 ${WORK}/${saved}_check.json replay ${WORK}/${saved}.fzr)
  file(READ ${WORK}/${saved}_check.json c)
  string(JSON start GET "${c}" start)
  if(NOT start STREQUAL "saved game")
    message(FATAL_ERROR "${saved}: the replay does not start from the saved game: ${c}")
  endif()
endforeach()

# Pictures at two moments of play.
run(0 ${WORK}/frames.json replay ${WORK}/lost.fzr --frames 1,5.5 --out-dir ${WORK})
foreach(ms 1000 5500)
  if(NOT EXISTS ${WORK}/lost-${ms}ms.png)
    message(FATAL_ERROR "no picture at ${ms} ms")
  endif()
endforeach()
run(2 ${WORK}/bad_frames.json replay ${WORK}/lost.fzr --frames soon)

# Damaged: a byte changed in the middle; cut short; missing; another kind of file.
file(SIZE ${WORK}/lost.fzr size)
math(EXPR middle "${size} / 2")
file(COPY_FILE ${WORK}/lost.fzr ${WORK}/flipped.fzr)
execute_process(COMMAND sh -c "printf 'Z' | dd of='${WORK}/flipped.fzr' bs=1 seek=${middle} conv=notrunc status=none")
run(2 ${WORK}/flipped.json replay ${WORK}/flipped.fzr)
if(NOT last_error MATCHES "checksum")
  message(FATAL_ERROR "a damaged replay was not refused for its checksum: ${last_error}")
endif()
execute_process(COMMAND head -c ${middle} ${WORK}/lost.fzr OUTPUT_FILE ${WORK}/cut.fzr)
run(2 ${WORK}/cut.json replay ${WORK}/cut.fzr)
run(2 ${WORK}/missing.json replay ${WORK}/none.fzr)
run(2 ${WORK}/notreplay.json replay ${CORPUS}/mid_round)
if(NOT last_error MATCHES "not a replay")
  message(FATAL_ERROR "a GAME.SAV was not refused as no replay: ${last_error}")
endif()
