# The engine's step: bench_step times GameSession::Step with a field of moving
# bubbles over a filled board.
add_executable(bench_step ${CMAKE_CURRENT_LIST_DIR}/bench_step.cpp)
target_link_libraries(bench_step PRIVATE fizzant_base fizzant_engine benchmark::benchmark)
fizzant_warnings(bench_step)
