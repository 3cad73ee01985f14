# The sprite blitter against pixman's OVER with an a8 mask, SDL's alpha-blended
# blit and a plain row copy, on the same bubble cells and positions. pixman and
# SDL are used here only, as yardsticks.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
find_package(SDL2 REQUIRED CONFIG)
add_executable(bench_blit ${CMAKE_CURRENT_LIST_DIR}/bench_blit.cpp)
target_link_libraries(bench_blit PRIVATE fizzant_graphics PkgConfig::PIXMAN SDL2::SDL2 benchmark::benchmark)
fizzant_warnings(bench_blit)
