# The settings of every Windows tree, given to `cmake -C`: the one the native build makes
# (cmake/WindowsBuild.cmake), the second one of the reproducibility test and tools/release.sh's.
# The same settings give the same bytes.
set(CMAKE_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake CACHE FILEPATH "")
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(KESTRANE_TESTS OFF CACHE BOOL "")
set(KESTRANE_BENCHMARKS OFF CACHE BOOL "")
