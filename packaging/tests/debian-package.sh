#!/usr/bin/env bash
# Checks the Debian package with lintian, installs it on this machine as a user would
# (apt-get pulls its dependencies), uses what it installed, and removes it again: the
# command-line program thins the sample byte for byte, the window program shows its window
# in an X server of its own, the manual pages are found in English and Japanese and format
# without a warning, and removal leaves no file.
# Needs root, lintian, man-db, xvfb, xauth, xdotool.
# Usage: debian-package.sh PACKAGE.deb SAMPLES
set -euo pipefail
package=$(realpath -- "$1") samples=$(realpath -- "$2")
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
installed=""
cleanup() {
  stop_session
  [ -z "$installed" ] || dpkg -r goibako-thin >/dev/null 2>&1 || true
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

installed=yes
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y "$package" >"$work/apt.log" 2>&1 ||
  fail "apt-get install: $(cat "$work/apt.log")"
dpkg-query -L goibako-thin >"$work/files"
[ "$(command -v goibako-thin)" = /usr/bin/goibako-thin ] || fail "goibako-thin is not on PATH"

for case in ":sample-dictionary.thinned.txt" "-p:sample-dictionary.thinned-p.txt"; do
  option=${case%%:*} expected=${case#*:}
  /usr/bin/goibako-thin $option "$samples/sample-dictionary.txt" "$work/thinned.txt" ||
    fail "goibako-thin $option failed"
  cmp -- "$samples/$expected" "$work/thinned.txt" || fail "goibako-thin $option: not $expected"
done

# The files Debian's changelog points to are there.
for pointed in $(zcat /usr/share/doc/goibako-thin/changelog.gz | grep -o '/usr/share/doc/[^ ]*[^ .]'); do
  [ -f "$pointed" ] || fail "the changelog points to $pointed, which is not installed"
done

# Each manual page in English and, under a Japanese locale, in Japanese, formatted as
# installed without a warning.
for page in goibako-thin goibako-thin-gui; do
  for case in "C.UTF-8:" "ja_JP.UTF-8:ja/"; do
    locale=${case%%:*} folder=/usr/share/man/${case#*:}man1
    [ "$(LC_ALL=$locale man -w "$page")" = "$folder/$page.1.gz" ] || fail "LC_ALL=$locale man -w $page"
    remarks=$(LC_ALL=$locale MANWIDTH=80 man --warnings "$page" 2>&1 >/dev/null)
    [ -z "$remarks" ] || fail "LC_ALL=$locale man $page: $remarks"
  done
done

start_xvfb "$work" || fail "no X server"
(cd -- "$work" && QT_QPA_PLATFORM=xcb exec /usr/bin/goibako-thin-gui) \
  >"$work/program.log" 2>&1 &
app_pid=$!
wait_for window_named '語彙箱 間引きツール' ||
  fail "the installed window program shows no window: $(cat "$work/program.log")"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

dpkg -r goibako-thin >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
installed=""
while read -r file; do
  # The folders are shared with other packages; the files must all be gone.
  [ -d "$file" ] || [ ! -e "$file" ] || fail "dpkg -r left $file"
done <"$work/files"
[ ! -e /usr/share/doc/goibako-thin ] || fail "dpkg -r left /usr/share/doc/goibako-thin"
echo "PASS"
