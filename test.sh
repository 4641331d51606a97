#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite.
#   ./test.sh              normal build in build/
#   ./test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh

dir=build
timeout=300
flags=(-DVREK_WERROR=ON -DVREK_TESTS=ON -DVREK_BENCH=ON)
skip=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  # The whole-program runs play thousands of frames; instrumented, they take several times as long.
  timeout=900
  flags=(-DVREK_WERROR=ON -DVREK_SANITIZE=ON -DVREK_TESTS=ON -DVREK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
  # The road pictures and the ten replays play again roads that GameRoadTest plays once
  # each here; their pixels and digests are the normal build's to check.
  skip=(-E '^(TalkFaceRoadTest|PlayFieldRoadTest)\.|\.TenReplays')
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
# Rendering tests need a display: use Xvfb when none is there.
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
export SDL_AUDIODRIVER=dummy
"${run[@]}" ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout "$timeout" "${skip[@]}"
