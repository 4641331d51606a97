#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it.
#   ./run.sh            plays on the stand-in data the build writes (build/Data)
#   ./run.sh PATH/Data  plays on the given Data folder
set -euo pipefail
cd "$(dirname "$0")"
if [ $# -gt 1 ]; then
  echo "usage: ./run.sh [PATH/Data]" >&2
  exit 2
fi
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DVREK_TESTS=OFF -DVREK_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
if [ $# -eq 0 ]; then
  exec build/bin/vel3
fi
# The program looks for Data beside itself or one level up: give it a folder of its own
# whose Data is the one named.
data=$(realpath -e "$1") || { echo "no such folder: $1" >&2; exit 1; }
[ -d "$data" ] || { echo "not a folder: $1" >&2; exit 1; }
mkdir -p build/run/bin
cp build/bin/vel3 build/run/bin/vel3
ln -sfn "$data" build/run/Data
exec build/run/bin/vel3
