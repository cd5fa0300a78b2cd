#!/usr/bin/env bash
# Cross-builds the core, the command-line program and their tests for 64-bit Windows with
# mingw-w64 and runs the tests under wine, in a wine prefix of the build tree.
set -euo pipefail
cd -- "$(dirname -- "$0")/.."
bash scripts/install-deps.sh
prefix=build/windows/wineprefix
trap 'scripts/windows/wine-server.sh "$prefix" stop' EXIT
scripts/windows/wine-server.sh "$prefix" start
cmake --workflow --preset windows
