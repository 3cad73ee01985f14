# libFuzzer target for the replay reader. Seeds: fuzz/corpus/replay/.
add_executable(fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/replay_fuzzer.cpp)
target_link_libraries(fuzz_replay PRIVATE fizzant_replay fizzant_engine fizzant_rules)
target_compile_options(fuzz_replay PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_replay PRIVATE -fsanitize=fuzzer,address,undefined)
fizzant_warnings(fuzz_replay)
