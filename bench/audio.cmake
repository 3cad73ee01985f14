# An effect's latency on a playing output and on one reopened after a silence.
add_executable(bench_effect_latency ${CMAKE_CURRENT_LIST_DIR}/bench_effect_latency.cpp)
target_link_libraries(bench_effect_latency PRIVATE fizzant_audio fizzant_base SDL2::SDL2 SDL2_mixer::SDL2_mixer)
fizzant_warnings(bench_effect_latency)
