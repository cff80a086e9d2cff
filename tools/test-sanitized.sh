#!/usr/bin/env bash
# Builds the native tests with AddressSanitizer and UndefinedBehaviorSanitizer in build/asan and
# runs them; any report (memory error, leak, undefined behaviour) fails its test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_SANITIZE=ON \
  -DKESTRANE_BENCHMARKS=OFF -DKESTRANE_WINDOWS=OFF >/dev/null
cmake --build "$root/build/asan" -j "$(nproc)"
cd "$root/build/asan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tools/lsan-suppressions.txt
ctest --output-on-failure -j "$(nproc)"
