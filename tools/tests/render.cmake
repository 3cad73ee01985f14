# Renders the game screen with fizzant-tool render and checks the BMP's size:
# a 24-bit file of WIDTH by HEIGHT pixels, rows padded to 4 bytes.
# Usage: cmake -DTOOL=... -DOUT=... -DWIDTH=... -DHEIGHT=... -DARGS="a;b" -P render.cmake
execute_process(COMMAND ${TOOL} render ${ARGS} --out ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "render failed: ${rc}")
endif()
file(SIZE ${OUT} size)
math(EXPR row "(${WIDTH} * 3 + 3) / 4 * 4")
math(EXPR expected "54 + ${row} * ${HEIGHT}")
if(NOT size EQUAL expected)
  message(FATAL_ERROR "${OUT} has ${size} bytes, expected ${expected}")
endif()
