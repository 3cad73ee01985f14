# Before any folder asks for its own: every library, tool and font this build
# needs, looked for quietly, so that a player building from source learns of
# all the missing Debian packages at once (and how to get them) rather than
# one failed configure at a time. The folders still find what they use.
find_package(PkgConfig QUIET)

set(fizzant_missing "")
macro(fizzant_need package found)
  if(NOT ${found})
    list(APPEND fizzant_missing ${package})
  endif()
endmacro()
macro(fizzant_need_pkg package)
  set(fizzant_found FALSE)
  if(PKG_CONFIG_FOUND)
    string(MAKE_C_IDENTIFIER "fizzant_probe_${package}" fizzant_prefix)
    pkg_check_modules(${fizzant_prefix} QUIET ${ARGN})
    set(fizzant_found ${${fizzant_prefix}_FOUND})
  endif()
  fizzant_need(${package} fizzant_found)
endmacro()
macro(fizzant_need_file package path)
  set(fizzant_found FALSE)
  if(EXISTS ${path})
    set(fizzant_found TRUE)
  endif()
  fizzant_need(${package} fizzant_found)
endmacro()

fizzant_need(pkg-config PKG_CONFIG_FOUND)
find_package(nlohmann_json 3 QUIET)
fizzant_need(nlohmann-json3-dev nlohmann_json_FOUND)
find_package(CLI11 CONFIG QUIET)
fizzant_need(libcli11-dev CLI11_FOUND)
fizzant_need_pkg(libcairo2-dev cairo cairo-ft)
fizzant_need_pkg(libfreetype-dev freetype2)
fizzant_need_file(fonts-dejavu-core /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
fizzant_need_file(fonts-dejavu-extra /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf)
fizzant_need_file(fonts-comfortaa /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
# The replays' compression, and the PNG pictures the tool draws of them.
fizzant_need_pkg(libzstd-dev libzstd)
fizzant_need_pkg(libstb-dev stb)
if(FIZZANT_GAME)
  find_package(SDL2 CONFIG QUIET)
  fizzant_need(libsdl2-dev SDL2_FOUND)
  find_package(SDL2_mixer CONFIG QUIET)
  fizzant_need(libsdl2-mixer-dev SDL2_mixer_FOUND)
  fizzant_need_pkg(libimgui-dev imgui)
  fizzant_need_file(libimgui-dev /usr/share/doc/libimgui-dev/examples/backends/imgui_impl_sdlrenderer.cpp)
  fizzant_need_file(libstb-dev /usr/include/stb/stb_rect_pack.h)
endif()
if(FIZZANT_TESTS)
  find_package(GTest QUIET)
  fizzant_need(libgtest-dev GTest_FOUND)
  fizzant_need_file(libgmock-dev /usr/include/gmock/gmock.h)
endif()
if(FIZZANT_BENCH)
  find_package(benchmark QUIET)
  fizzant_need(libbenchmark-dev benchmark_FOUND)
  fizzant_need_pkg(libpixman-1-dev pixman-1)
endif()

list(REMOVE_DUPLICATES fizzant_missing)
if(fizzant_missing)
  list(JOIN fizzant_missing " " fizzant_missing_text)
  message(FATAL_ERROR "Fizzant cannot be built yet: these Debian packages are missing: ${fizzant_missing_text}\n"
                      "Install them with\n"
                      "    tools/install-deps.sh\n"
                      "or\n"
                      "    sudo apt-get install ${fizzant_missing_text}\n"
                      "(-DFIZZANT_TESTS=OFF -DFIZZANT_BENCH=OFF builds only the game, without GoogleTest, "
                      "Google Benchmark and pixman.)")
endif()
