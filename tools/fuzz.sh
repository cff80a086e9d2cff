#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) in build/fuzz, makes their seed corpus
# from the scenarios and the examples, then runs each target: it first replays every input of
# its corpus (build/fuzz/corpus/TARGET) and the seeds, then fuzzes for FUZZ_SECONDS seconds.
#
#   bash tools/fuzz.sh [TARGET...]     chat_lines, command_file, saved_region, lsp_messages
#                                      (default: all)
#   FUZZ_SECONDS=3600 bash tools/fuzz.sh chat_lines     a longer run
#   FUZZ_ARGS="-jobs=2 -workers=2" bash tools/fuzz.sh   more libFuzzer options
#
# A finding (crash, sanitizer report, leak, timeout) is kept as build/fuzz/findings/TARGET-*
# and fails the run; `build/fuzz/bin/TARGET_fuzzer FILE` replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz=$root/build/fuzz
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(chat_lines command_file saved_region lsp_messages)

CXX=clang++ cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_FUZZ=ON \
  -DKESTRANE_TESTS=OFF -DKESTRANE_BENCHMARKS=OFF -DKESTRANE_WINDOWS=OFF >/dev/null
cmake --build "$fuzz" -j "$(nproc)" --target make_fuzz_seeds "${targets[@]/%/_fuzzer}"

rm -rf "$fuzz/seeds"
mapfile -t scenarios < <(find "$root/tests/scenarios" "$root/examples" -name '*.kscn' | sort)
"$fuzz/bin/make_fuzz_seeds" "$fuzz/seeds" "${scenarios[@]}"

mkdir -p "$fuzz/findings"
status=0
for target in "${targets[@]}"; do
  mkdir -p "$fuzz/corpus/$target" "$fuzz/seeds/$target"
  echo "== $target: the corpus, then ${seconds} s of fuzzing"
  # shellcheck disable=SC2086  # FUZZ_ARGS is a list of options
  "$fuzz/bin/${target}_fuzzer" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -dict="$root/tests/fuzz/commands.dict" -artifact_prefix="$fuzz/findings/$target-" \
    ${FUZZ_ARGS:-} "$fuzz/corpus/$target" "$fuzz/seeds/$target" || status=1
done
exit $status
