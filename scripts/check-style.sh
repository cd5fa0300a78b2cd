#!/usr/bin/env bash
# Checks the formatting of every C++ file, the includes and the core's layers, and runs
# clang-tidy over the project's own sources, with the compile commands of an already
# configured build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
bash scripts/check-layers.sh
mapfile -t sources < <(git ls-files '*.cpp' | grep -v -E '(Win32|/win32/|/windows/)')
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "style: clang-format, the layers and clang-tidy clean"
