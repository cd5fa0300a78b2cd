#!/usr/bin/env bash
# Checks the formatting of every C++ file and runs clang-tidy over the project's own
# sources, with the compile commands of an already configured build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
mapfile -t sources < <(git ls-files '*.cpp' | grep -v -E '(Win32|/win32/|/windows/)')
# The scans are built with an option of GCC's register allocator that clang does not know:
# clang-tidy reads the compile commands without it.
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed 's/ -fira-loop-pressure//g' "$build/compile_commands.json" >"$commands/compile_commands.json"
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$commands" --quiet 2>/dev/null
echo "style: clang-format and clang-tidy clean"
