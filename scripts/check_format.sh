#!/usr/bin/env bash
# Fails, naming each file and line, when a C or C++ source of the tree differs from what
# clang-format makes of it under the root .clang-format. Fix with: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h' '*.c')
else
  files=$(find App Game Platform Sound Vrek bench fuzz tests tools -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \))
fi
echo "$files" | xargs clang-format --dry-run --Werror
# Other formatter versions break some lines differently: say which one passed.
echo "format check clean ($(clang-format --version | grep -o 'version [0-9.]*'))"
