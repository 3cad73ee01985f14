# The configure check against inexact arithmetic, on a table of flag lines:
# each line, and whether the check must find a flag in it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExactArithmetic.cmake)

set(cases
  "-O2 -g -ffp-contract=off|0"
  "-O3 -march=native -ffp-contract=off|0"
  "-O2 -march=x86-64 -mavx -mavx512f|0"
  "-O2 -ffast-math|1"
  "-Ofast|1"
  "-O2 -ffp-contract=fast|1"
  "-ffp-contract=on|1"
  "-funsafe-math-optimizations|1"
  "-fassociative-math|1"
  "-freciprocal-math|1"
  "-ffinite-math-only|1"
  "-fno-signed-zeros|1"
  "-ffp-model=fast|1"
  "-fapprox-func|1"
  "-mrecip|1"
  "-O2 -mrecip=all|1"
  "-fno-fast-math -fno-unsafe-math-optimizations|0"
  "-ffast-mathematics|0")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 flags)
  list(GET case 1 expected)
  fizzant_inexact_flags(found "${flags}")
  if(found)
    set(got 1)
  else()
    set(got 0)
  endif()
  if(NOT got EQUAL expected)
    message(SEND_ERROR "\"${flags}\": found \"${found}\", expected a finding: ${expected}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the flag check is wrong on ${failures} lines")
endif()
