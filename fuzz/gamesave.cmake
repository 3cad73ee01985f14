# libFuzzer target for the GAME.SAV reader. Seeds: fuzz/corpus/gamesave/.
add_executable(fuzz_gamesave ${CMAKE_CURRENT_SOURCE_DIR}/gamesave_fuzzer.cpp)
target_link_libraries(fuzz_gamesave PRIVATE fizzant_base fizzant_engine fizzant_rules)
target_compile_options(fuzz_gamesave PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_gamesave PRIVATE -fsanitize=fuzzer,address,undefined)
fizzant_warnings(fuzz_gamesave)
