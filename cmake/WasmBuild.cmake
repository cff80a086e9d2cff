# The WebAssembly build (configured with emcmake in a folder of its own, tools/build-wasm.sh):
# the simulator with one deliverable linked in, per deliverable, twice: a program run under node
# with the host's files seen as they are (NODERAWFS), as the native program sees them, and the
# playground page's engine in the browser (builds/wasm_deliverable.cmake).
set(KESTRANE_TESTS OFF CACHE BOOL "" FORCE)
set(KESTRANE_BENCHMARKS OFF CACHE BOOL "" FORCE)
# Optimized for size: the page fetches and compiles a whole engine before it is ready, and each
# must stay within 600 KB (200 KB compressed). Lines run slower than at -O3: figures in
# docs/benchmarks.md.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
# The module and the simulator throw and catch C++ exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
