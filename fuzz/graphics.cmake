# fuzz_bitmap: our BMP reader on arbitrary bytes. The reader's sources are built
# into the target itself so that libFuzzer sees their coverage.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "fuzz_bitmap needs clang; skipped")
  return()
endif()
add_executable(fuzz_bitmap
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_bitmap.cpp
  ${PROJECT_SOURCE_DIR}/graphics/Bitmap.cpp
  ${PROJECT_SOURCE_DIR}/graphics/Surface.cpp)
target_include_directories(fuzz_bitmap PRIVATE ${PROJECT_SOURCE_DIR})
# The file writer that Surface.cpp writes pictures through.
target_link_libraries(fuzz_bitmap PRIVATE fizzant_base)
target_compile_options(fuzz_bitmap PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
target_link_options(fuzz_bitmap PRIVATE -fsanitize=fuzzer,address,undefined)
fizzant_warnings(fuzz_bitmap)
