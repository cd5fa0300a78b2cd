#!/usr/bin/env bash
# Runs a Windows program under wine in the prefix PREFIX, creating the prefix first if
# needed. The build's cross-compiling emulator: test discovery and the tests go through it.
# Usage: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(dirname -- "$(realpath -- "${BASH_SOURCE[0]}")")
"$here/wine-prefix.sh" "$1"
. "$here/wine-env.sh" "$1"
shift
{
  flock 9
  # Outside a test session (wine-server.sh) the server goes 10 s after the last program.
  start_wineserver -p10
} 9>"$WINEPREFIX.lock"
exec "$wine64" "$@"
