# The game's doubles must come out the same whatever the compiler is told:
# no fused multiply-add contraction, no reassociation, no approximations.
# Every target of the game is compiled with -ffp-contract=off
# (FizzantOptions.cmake); fizzant_require_exact_arithmetic() stops the
# configure when a flag that lets the compiler change a result reaches one of
# the targets it is given. Included by the top-level CMakeLists.txt and by
# tools/tests/exact_arithmetic.cmake, which holds the flag check to a table.

# Flags that allow contraction, reassociation or other value-changing
# rewrites of floating-point arithmetic (GCC and Clang spellings).
set(FIZZANT_INEXACT_FLAGS
  -ffast-math -Ofast -ffp-contract=fast -ffp-contract=on -ffp-contract=fast-honor-pragmas
  -funsafe-math-optimizations -fassociative-math -freciprocal-math -ffinite-math-only -fno-signed-zeros
  -ffp-model=fast -ffp-model=aggressive -fapprox-func -mrecip -fcx-limited-range)

# Sets `out` to the flags of the list `flags` (a command-line string or a
# list) that allow inexact arithmetic.
function(fizzant_inexact_flags out flags)
  string(REPLACE " " ";" flags "${flags}")
  set(found)
  foreach(flag IN LISTS flags)
    if(flag IN_LIST FIZZANT_INEXACT_FLAGS OR flag MATCHES "^-mrecip=")
      list(APPEND found "${flag}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Fails the configure if the compile flags of any of the given targets (the
# global and per-configuration flags, the options of their folders, their
# own, their sources' and those they take from what they link) could change
# a result of the game's arithmetic.
function(fizzant_require_exact_arithmetic)
  set(global "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}")
  foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES CMAKE_BUILD_TYPE)
    if(config)
      string(TOUPPER "${config}" upper)
      string(APPEND global " ${CMAKE_CXX_FLAGS_${upper}} ${CMAKE_C_FLAGS_${upper}}")
    endif()
  endforeach()
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_directory_property(dirOptions DIRECTORY ${dir} COMPILE_OPTIONS)
    get_target_property(own ${target} COMPILE_OPTIONS)
    get_target_property(sources ${target} SOURCES)
    set(sourceOptions)
    foreach(source IN LISTS sources)
      get_source_file_property(options ${dir}/${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(options)
        list(APPEND sourceOptions ${options})
      endif()
      get_source_file_property(flags ${dir}/${source} TARGET_DIRECTORY ${target} COMPILE_FLAGS)
      if(flags)
        list(APPEND sourceOptions ${flags})
      endif()
    endforeach()
    get_target_property(links ${target} LINK_LIBRARIES)
    set(linked)
    foreach(link IN LISTS links)
      if(TARGET ${link})
        get_target_property(options ${link} INTERFACE_COMPILE_OPTIONS)
        if(options)
          list(APPEND linked ${options})
        endif()
      endif()
    endforeach()
    set(all ${global} ${dirOptions} ${own} ${sourceOptions} ${linked})
    list(FILTER all EXCLUDE REGEX "-NOTFOUND$")
    fizzant_inexact_flags(bad "${all}")
    if(bad)
      message(FATAL_ERROR "${target} would be compiled with ${bad}: the game's arithmetic must stay exact "
                          "(no contraction or reassociation of doubles; see cmake/ExactArithmetic.cmake)")
    endif()
    # The last word on contraction must be "off".
    string(REGEX MATCHALL "-ffp-contract=[a-z-]+" contract "${all}")
    list(POP_BACK contract last)
    if(NOT last STREQUAL "-ffp-contract=off")
      message(FATAL_ERROR "${target} is not compiled with -ffp-contract=off")
    endif()
  endforeach()
endfunction()
