#!/usr/bin/env bash
# Starts a persistent wineserver for the prefix PREFIX, so that each program run under it
# starts in a few milliseconds instead of seconds, or stops it with every process in it.
# Usage: wine-server.sh PREFIX start|stop
set -euo pipefail
here=$(dirname -- "$(realpath -- "${BASH_SOURCE[0]}")")
case ${2-} in
  start)
    "$here/wine-prefix.sh" "$1"
    . "$here/wine-env.sh" "$1"
    {
      flock 9
      # A server left from an earlier run may be about to go; start one that stays.
      "$wineserver" -k 2>/dev/null || true
      "$wineserver" -w
      start_wineserver -p
    } 9>"$WINEPREFIX.lock"
    ;;
  stop)
    . "$here/wine-env.sh" "$1"
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    ;;
  *)
    echo "usage: $0 PREFIX start|stop" >&2
    exit 2
    ;;
esac
