# The sanitizer pass and the fuzz targets.
#
# RADIOBENCH_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report ends the program, so a test that
# meets one fails. RADIOBENCH_FUZZ (clang only) also builds the libFuzzer
# targets that the programs declare with radiobench_fuzz_target, and lets
# ctest run each briefly over its kept corpus.
option(RADIOBENCH_SANITIZE "build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(RADIOBENCH_FUZZ "build the libFuzzer targets (clang)" OFF)
set(RADIOBENCH_FUZZ_SECONDS 10 CACHE STRING "how long ctest runs each fuzz target")

if(RADIOBENCH_SANITIZE OR RADIOBENCH_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(RADIOBENCH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "the fuzz targets need clang (scripts/sanitize uses clang++-16)")
  endif()
  # Coverage for the fuzzer everywhere; the fuzzer's own main only in the targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# radiobench_fuzz_target(NAME SOURCE LIBRARY...): the fuzz target NAME, in
# build/fuzz/, its kept corpus in the calling folder's fuzz/corpus/NAME.
# Each program adds one line per input it takes from outside.
function(radiobench_fuzz_target name source)
  if(NOT RADIOBENCH_FUZZ)
    return()
  endif()
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  set(found ${CMAKE_BINARY_DIR}/fuzz/found/${name})
  # New inputs go to the build tree, never into the kept corpus.
  file(MAKE_DIRECTORY ${found})
  add_test(NAME fuzz.${name}
           COMMAND $<TARGET_FILE:${name}> -max_total_time=${RADIOBENCH_FUZZ_SECONDS}
                   -max_len=16384 -timeout=10 -rss_limit_mb=1024 ${found} ${corpus})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
