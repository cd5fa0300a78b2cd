#!/usr/bin/env bash
# Installs the Windows installer silently in a new wine prefix, in an X server of its own,
# and saves pictures of the installed window program at 96 and at 144 pixels per inch
# (wine's LogPixels) to docs/screenshots/windows-<dpi>dpi.png; then, with wine's own font
# in place of the designed one (wider than its IPA stand-in), both windows, in which every
# caption must still be whole: windows-wide-font-main-window.png and
# windows-wide-font-completion-dialog.png.
# Usage: scripts/screenshots-windows.sh [SETUP_EXE]   (default: the one in dist/; run
# scripts/package.sh first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
setup=$(realpath -- "${1:-$(ls "$root"/dist/goibako-thin-*-win64-setup.exe)}")
scripts=$root/scripts/windows
out=$root/docs/screenshots
work=$(mktemp -d)
prefix=$work/prefix
xvfb_pid=""
cleanup() {
  "$scripts/wine-server.sh" "$prefix" stop >/dev/null 2>&1 || true
  stop_session
  rm -rf -- "$work"
}
trap cleanup EXIT
. "$root/scripts/x11-session.sh"

start_xvfb "$work"
"$scripts/wine-server.sh" "$prefix" start
. "$scripts/wine-env.sh" "$prefix"
"$wine64" "$setup" /S
program="$WINEPREFIX/drive_c/Program Files/語彙箱間引きツール/goibako-thin-gui.exe"
mkdir -p "$out"
for dpi in 96 144; do
  "$wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  (cd -- "$work" && exec "$wine64" "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
  wait_for window_named '語彙箱 間引きツール'
  main=$(window_named '語彙箱 間引きツール')
  click "$main" $((150 * dpi / 96)) $((14 * dpi / 96))
  xdotool type --delay 20 dictionary.txt
  click "$main" $((150 * dpi / 96)) $((42 * dpi / 96))
  xdotool type --delay 20 dictionary-thinned.txt
  xdotool mousemove --window "$main" $((370 * dpi / 96)) 2
  sleep 0.5
  import -window "$main" "$out/windows-${dpi}dpi.png"
  click "$main" $((326 * dpi / 96)) $((120 * dpi / 96))
  wait "$program_pid"
  echo "saved $out/windows-${dpi}dpi.png"
done

"$wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
"$wine64" reg delete 'HKCU\Software\Wine\Fonts\Replacements' /f >/dev/null
printf '\x81\xa1apple : ringo\r\n' >"$work/dictionary.txt"
(cd -- "$work" && exec "$wine64" "$program" dictionary.txt) >"$work/program.log" 2>&1 &
program_pid=$!
wait_for window_named '語彙箱 間引きツール'
main=$(window_named '語彙箱 間引きツール')
click "$main" 150 42
xdotool type --delay 20 dictionary-thinned.txt
xdotool mousemove --window "$main" 370 2
sleep 0.5
import -window "$main" "$out/windows-wide-font-main-window.png"
click "$main" 140 120
wait_for window_named '作業終了'
dialog=$(window_named '作業終了')
xdotool mousemove --window "$dialog" 130 2
sleep 0.5
import -window "$dialog" "$out/windows-wide-font-completion-dialog.png"
xdotool key Return
click "$main" 326 120
wait "$program_pid"
echo "saved $out/windows-wide-font-main-window.png and $out/windows-wide-font-completion-dialog.png"
