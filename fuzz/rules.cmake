# libFuzzer targets for the RULES.SAV, PREFS.SAV and settings.json readers. Seeds: fuzz/corpus/<name>/.
# tools/fuzz.sh builds them with clang, coverage for the whole build and
# AddressSanitizer with UndefinedBehaviorSanitizer.
foreach(name rules_sav prefs_sav settings_json)
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzzer.cpp)
  target_link_libraries(fuzz_${name} PRIVATE fizzant_rules)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  fizzant_warnings(fuzz_${name})
endforeach()
