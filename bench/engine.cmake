# The engine's step: bench_step times GameSession::Step with a field of moving
# bubbles over a filled board.
add_executable(bench_step ${CMAKE_CURRENT_LIST_DIR}/bench_step.cpp)
target_link_libraries(bench_step PRIVATE fizzant_base fizzant_engine benchmark::benchmark)
fizzant_warnings(bench_step)

# Recorded games: bench_step's BM_StepRecorded beside BM_Step is the cost of
# recording; bench_replay the replays' size per minute of play and the time
# to check one.
target_link_libraries(bench_step PRIVATE fizzant_replay)
add_executable(bench_replay ${CMAKE_CURRENT_LIST_DIR}/bench_replay.cpp)
target_link_libraries(bench_replay PRIVATE fizzant_bots fizzant_replay fizzant_engine fizzant_rules benchmark::benchmark)
fizzant_warnings(bench_replay)
