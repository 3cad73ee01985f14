# The overlays of render are switched on as their keys would switch them: S
# shows the high-score view only while a round is played, so over a lost game
# --overlay scores leaves the picture as it is without it; P still pauses there.
# Usage: cmake -DTOOL=... -DWORK=... -P render_overlays.cmake
file(MAKE_DIRECTORY ${WORK})
# Level 4 without any aim loses its last life before step 4000.
set(lost --resolution 0 --level 4 --steps 4000)
foreach(overlay none scores pause)
  set(args ${lost})
  if(NOT overlay STREQUAL "none")
    list(APPEND args --overlay ${overlay})
  endif()
  execute_process(COMMAND ${TOOL} render ${args} --out ${WORK}/${overlay}.bmp RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "render --overlay ${overlay} failed: ${rc}")
  endif()
  file(SHA256 ${WORK}/${overlay}.bmp hash_${overlay})
endforeach()
if(NOT hash_scores STREQUAL hash_none)
  message(FATAL_ERROR "--overlay scores drew the high-score view over a lost game")
endif()
if(hash_pause STREQUAL hash_none)
  message(FATAL_ERROR "--overlay pause drew nothing over a lost game")
endif()
