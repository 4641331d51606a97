#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it.
#   ./run.sh            plays on the stand-in data the build writes
#   ./run.sh PATH/Data  plays on the given Data folder
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DVREK_TESTS=OFF -DVREK_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
exec build/bin/vel3 "$@"
