#!/usr/bin/env bash
# Builds the sound and music tests with ThreadSanitizer and runs them: the voice player's
# streaming thread and the music channels' notification thread against the main thread;
# and the graphics device's swap thread against its caller. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DVREK_TSAN=ON -DVREK_WERROR=ON -DVREK_TESTS=ON -DVREK_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-tsan --parallel "$(nproc)" --target test_sound test_platform_sound \
  test_platform_gfx
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
export SDL_AUDIODRIVER=dummy VREK_SOURCE_DIR=$PWD
for test in build-tsan/tests/Sound/test_sound build-tsan/tests/Platform/Sound/test_platform_sound; do
  echo "ThreadSanitizer: $(basename "$test")"
  "$test" --gtest_brief=1
done
# The GL driver is not instrumented: only the swap thread's own tests run here.
echo "ThreadSanitizer: test_platform_gfx (the swap thread)"
build-tsan/tests/Platform/Gfx/test_platform_gfx --gtest_brief=1 --gtest_filter='SwapThread.*'
