# Checked builds, each configured in a build folder of its own (tools/test.sh does both):
# KESTRANE_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, and
# any report ends the program with a failure; KESTRANE_FUZZ (clang) adds libFuzzer's coverage
# to the same and builds the fuzz targets of tests/fuzz.
option(KESTRANE_SANITIZE "Build everything with ASan and UBSan" OFF)
option(KESTRANE_FUZZ "Build the libFuzzer targets (clang; implies KESTRANE_SANITIZE)" OFF)

if(KESTRANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KESTRANE_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  set(KESTRANE_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(KESTRANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # With the sanitizers' instrumentation gcc reports variables of the standard library's
  # <regex> as maybe uninitialized where they are not.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
