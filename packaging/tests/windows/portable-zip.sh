#!/usr/bin/env bash
# Unpacks the portable zip and checks that it holds exactly the two programs, stripped, and
# the licence and read-me as Notepad reads them: UTF-8 with a byte order mark, CR LF.
# Usage: portable-zip.sh ZIP
set -euo pipefail
zip=$(realpath -- "$1")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cd -- "$work"
unzip -q "$zip"
files=$(find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$files" = "LICENSE.txt README.txt goibako-thin-gui.exe goibako-thin.exe " ] ||
  fail "the zip holds: $files"
for program in goibako-thin.exe goibako-thin-gui.exe; do
  if x86_64-w64-mingw32-objdump -h "$program" | grep -q '\.debug'; then
    fail "$program is not stripped"
  fi
done
for text in LICENSE.txt README.txt; do
  [ "$(head -c 3 "$text" | od -A n -t x1 | tr -d ' ')" = efbbbf ] || fail "$text has no byte order mark"
  iconv -f UTF-8 -t UTF-8 "$text" >/dev/null || fail "$text is not UTF-8"
  # Every line ends with CR LF: no LF without a CR before it, no CR without an LF after it.
  [ "$(tr -d -c '\n' <"$text" | wc -c)" -eq "$(grep -c $'\r$' "$text")" ] &&
    [ "$(tr -d -c '\r' <"$text" | wc -c)" -eq "$(grep -c $'\r$' "$text")" ] ||
    fail "$text does not end every line with CR LF"
done
grep -q '語彙箱間引きツール' README.txt || fail "README.txt is not the Japanese read-me"
echo "PASS"
