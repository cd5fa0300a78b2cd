#!/usr/bin/env bash
# The menu entry and the metainfo pass their validators without a single remark, and the
# manual pages format without a warning.
# Usage: check-desktop-files.sh DESKTOP_FILE METAINFO_FILE MANUAL_PAGE...
set -euo pipefail
desktop=$1 metainfo=$2
shift 2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
remarks=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
  fail "appstreamcli: $remarks"
[ "$remarks" = '✔ Validation was successful.' ] || fail "appstreamcli: $remarks"
for page in "$@"; do
  remarks=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$remarks" ] || fail "$page: $remarks"
done
echo "PASS"
