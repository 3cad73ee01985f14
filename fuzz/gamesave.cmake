# libFuzzer targets for GAME.SAV, both over the fuzzers' compact form of the
# file (game_sav_input.h): reading and writing it back, and playing on from
# what was read. Seeds: fuzz/corpus/game_sav/ (game_play shares them).
foreach(name game_sav game_play)
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzzer.cpp)
  target_link_libraries(fuzz_${name} PRIVATE fizzant_base fizzant_engine fizzant_rules)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  fizzant_warnings(fuzz_${name})
endforeach()
