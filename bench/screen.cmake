# The game screen's tick and full redraw at both fixed sizes, over a game in progress.
add_executable(bench_screen ${CMAKE_CURRENT_LIST_DIR}/bench_screen.cpp)
target_link_libraries(bench_screen PRIVATE fizzant_base fizzant_engine fizzant_screen benchmark::benchmark)
fizzant_warnings(bench_screen)
