#!/usr/bin/env bash
# Checks the Debian package for 64-bit ARM with lintian and its control fields, unpacks it
# as dpkg would install it and runs what it installed under qemu-user, with the cross C
# library as the system root: the command-line program thins the sample byte for byte, and
# the manual page is in its place.
# Needs lintian, qemu-user, libc6-dev-arm64-cross.
# Usage: debian-package-arm64.sh PACKAGE.deb SAMPLES
set -euo pipefail
package=$(realpath -- "$1") samples=$(realpath -- "$2")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
[ "$(dpkg-deb -f "$package" Architecture)" = arm64 ] || fail "not an arm64 package"
dpkg-deb -f "$package" Depends | grep -q '^libc6 (>= [0-9.]*)$' ||
  fail "depends on more than the C library: $(dpkg-deb -f "$package" Depends)"

dpkg-deb -x "$package" "$work/root"
program="$work/root/usr/bin/goibako-thin"
for case in ":sample-dictionary.thinned.txt" "-p:sample-dictionary.thinned-p.txt"; do
  option=${case%%:*} expected=${case#*:}
  qemu-aarch64 -L /usr/aarch64-linux-gnu "$program" $option "$samples/sample-dictionary.txt" \
    "$work/thinned.txt" || fail "goibako-thin $option failed"
  cmp -- "$samples/$expected" "$work/thinned.txt" || fail "goibako-thin $option: not $expected"
done
[ -f "$work/root/usr/share/man/man1/goibako-thin.1.gz" ] || fail "no manual page"
echo "PASS"
