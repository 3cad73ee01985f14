# The bots: bench_bots sets a bot's decision per step beside the engine's step
# in the same games, and times the measuring of a level on 4 threads.
add_executable(bench_bots ${CMAKE_CURRENT_LIST_DIR}/bench_bots.cpp)
target_link_libraries(bench_bots PRIVATE fizzant_base fizzant_bots fizzant_engine fizzant_rules benchmark::benchmark)
fizzant_warnings(bench_bots)
# calibrate_bots prints the built-in levels' measured figures and the random
# levels' rank correlation with the estimate (several minutes).
add_executable(calibrate_bots ${CMAKE_CURRENT_LIST_DIR}/calibrate_bots.cpp)
target_link_libraries(calibrate_bots PRIVATE fizzant_bots fizzant_rules)
fizzant_warnings(calibrate_bots)
