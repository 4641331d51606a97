#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds on its seeds.
# A sanitizer report, a crash or a hang (one input slower than the timeout) of any target
# fails the script: its report is printed and the input that caused it is kept under
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
# One input may take this long before libFuzzer calls it a hang and fails the target: far
# above the slowest seed on a loaded machine, far below its own 20-minute default.
timeout=60
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVREK_FUZZ=ON -DVREK_WERROR=ON -DVREK_TESTS=OFF -DVREK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzzers
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_may_return_null=1:detect_leaks=1}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"
shopt -s nullglob
failed=()
for fuzzer in build-fuzz/fuzz/*/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds="fuzz/seeds/${name#fuzz_}"
  work=$(mktemp -d)
  log=$(mktemp)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "fuzzing $name for ${seconds}s"
  if "$fuzzer" -max_total_time="$seconds" -timeout="$timeout" -print_final_stats=0 \
      -artifact_prefix="$artifacts/$name-" "$work" >"$log" 2>&1; then
    tail -n 2 "$log"
  else
    echo "FAILED: $name (exit $?); its report:"
    # The sanitizer's report starts at its banner; the fuzzer's own lines before it are noise.
    report=$(sed -n '/ERROR: \|runtime error: \|deadly signal/,$p' "$log" | head -n 80)
    [ -n "$report" ] || report=$(tail -n 40 "$log")
    echo "$report"
    failed+=("$name")
  fi
  rm -rf "$work" "$log"
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs in $artifacts)"
  exit 1
fi
