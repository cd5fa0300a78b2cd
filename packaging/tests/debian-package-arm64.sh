#!/usr/bin/env bash
# Checks the Debian package for 64-bit ARM with lintian, its control fields and its files
# against the amd64 package's, unpacks it as dpkg would install it and runs what it
# installed under qemu-user with Debian's arm64 libraries: the command-line program thins
# the sample byte for byte, and the window program shows its window in an X server of its
# own and ends well when its quit button is clicked.
# Needs lintian, qemu-user, the arm64 packages it depends on, xvfb, xauth, xdotool.
# Usage: debian-package-arm64.sh PACKAGE.deb AMD64_PACKAGE.deb SAMPLES
set -euo pipefail
package=$(realpath -- "$1") amd64_package=$(realpath -- "$2") samples=$(realpath -- "$3")
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  stop_session
  rm -rf -- "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
. "$(dirname -- "$0")/../../scripts/x11-session.sh"
own_home "$work"

lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
[ "$(dpkg-deb -f "$package" Architecture)" = arm64 ] || fail "not an arm64 package"
# The same libraries' packages as the amd64 one's, by name.
depended() { dpkg-deb -f "$1" Depends | sed 's/ ([^)]*)//g'; }
[ "$(depended "$package")" = "$(depended "$amd64_package")" ] ||
  fail "depends on $(dpkg-deb -f "$package" Depends), not on what the amd64 package does"
files() { dpkg-deb -c "$1" | awk '{ print $6 }'; }
diff <(files "$amd64_package") <(files "$package") >"$work/files.diff" ||
  fail "other files than the amd64 package's: $(cat "$work/files.diff")"

dpkg-deb -x "$package" "$work/root"
program="$work/root/usr/bin/goibako-thin"
for case in ":sample-dictionary.thinned.txt" "-p:sample-dictionary.thinned-p.txt"; do
  option=${case%%:*} expected=${case#*:}
  qemu-aarch64 "$program" $option "$samples/sample-dictionary.txt" "$work/thinned.txt" ||
    fail "goibako-thin $option failed"
  cmp -- "$samples/$expected" "$work/thinned.txt" || fail "goibako-thin $option: not $expected"
done

start_xvfb "$work" || fail "no X server"
(cd -- "$work" && QT_QPA_PLATFORM=xcb \
  exec qemu-aarch64 "$work/root/usr/bin/goibako-thin-gui") >"$work/program.log" 2>&1 &
app_pid=$!
wait_for window_named '語彙箱 間引きツール' ||
  fail "the window program shows no window: $(cat "$work/program.log")"
# The quit button, at its designed place.
click "$(window_named '語彙箱 間引きツール')" 326 120
ended_well "$work/program.log" || fail "the window program did not end well"
echo "PASS"
