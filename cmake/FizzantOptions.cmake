# Compiler settings shared by every target of the project.

# The engine's arithmetic in doubles must not depend on optimisation flags:
# no fused multiply-add contraction anywhere.
add_compile_options(-ffp-contract=off)

if(FIZZANT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for our own code; call on every target we write.
function(fizzant_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
endfunction()

# One static library per subsystem folder, built from the sources listed.
# Usage: fizzant_library(folder_target SOURCES a.cpp ... DEPS x ... PRIVATE_DEPS y ...)
# DEPS are the targets whose headers the folder's own headers include;
# PRIVATE_DEPS those that only its sources include.
function(fizzant_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  fizzant_warnings(${target})
endfunction()
