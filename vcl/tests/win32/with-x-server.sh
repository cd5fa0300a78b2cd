#!/usr/bin/env bash
# Runs a Windows test program under wine in an X server of its own (wine makes no window
# without one), in a wine prefix and wineserver of its own bound to that display.
# Usage: with-x-server.sh PREFIX PROGRAM_EXE [ARGUMENTS...]
set -euo pipefail
prefix=$1
shift
scripts=$(cd -- "$(dirname -- "$0")/../../../scripts" && pwd)
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  "$scripts/windows/wine-server.sh" "$prefix" stop >/dev/null 2>&1 || true
  stop_session
  rm -rf -- "$work"
}
trap cleanup EXIT
. "$scripts/x11-session.sh"
start_xvfb "$work"
"$scripts/windows/wine-server.sh" "$prefix" start
. "$scripts/windows/wine-env.sh" "$prefix"
# The program's output goes to a file: what wine starts for it would hold a pipe open.
status=0
"$wine64" "$@" >"$work/output" 2>&1 || status=$?
cat -- "$work/output"
exit "$status"
