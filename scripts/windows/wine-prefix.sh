#!/usr/bin/env bash
# Creates the wine prefix PREFIX once, ready for the tests: Windows' own fonts in place and
# the Japanese UI fonts replaced by IPA's, else the text is drawn as boxes. Safe to call
# from parallel runs.
# Usage: wine-prefix.sh PREFIX
set -euo pipefail
here=$(dirname -- "$(realpath -- "${BASH_SOURCE[0]}")")
. "$here/wine-env.sh" "$1"

ready=$WINEPREFIX/.goibako-ready
[ -e "$ready" ] && exit 0
mkdir -p -- "$(dirname -- "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -e "$ready" ] && exit 0

log=$WINEPREFIX.log
trap 'cat -- "$log" >&2' ERR
# Without DISPLAY, wineboot shows no window and needs no X server. On a loaded machine
# wine now and then fails to set up a new prefix ("could not load kernel32.dll"); a second
# try from scratch sets it up.
for try in 1 2 3; do
  rm -rf -- "$WINEPREFIX"
  if env -u DISPLAY "$wine64" wineboot -i >"$log" 2>&1; then
    break
  fi
  "$wineserver" -k 2>/dev/null || true
  [ "$try" -lt 3 ]
done
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
replacements=$WINEPREFIX/font-replacements.reg
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for name in 'ＭＳ Ｐゴシック' 'MS PGothic' 'MS UI Gothic' 'ＭＳ ゴシック'; do
    printf '"%s"="IPAPGothic"\r\n' "$name"
  done
} | iconv -f UTF-8 -t UTF-16 >"$replacements"
env -u DISPLAY "$wine64" regedit /S "$replacements" >>"$log" 2>&1
"$wineserver" -w
touch -- "$ready"
