#!/usr/bin/env bash
# Saves pictures of both windows of the window program, as it runs in its own X server, to
# docs/screenshots/: the main window with both names filled in, then the completion dialog;
# again with a font wider than the designed one (IPAPGothic hidden from fontconfig), in
# which every caption must still be whole: *-wide-font.png.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build/default; build it first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="$(cd "${1:-$root/build/default}" && pwd)/ui/goibako-thin-gui"
[ -x "$program" ] || { echo "no window program at $program: build first" >&2; exit 1; }
out="$root/docs/screenshots"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$root/scripts/x11-session.sh"
own_home "$work"

printf '\x81\xa1apple : ringo\r\n' >"$work/dictionary.txt"
cat >"$work/wide-font.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern>
    <patelt name="family"><string>IPAPGothic</string></patelt>
  </pattern></rejectfont></selectfont>
</fontconfig>
CONF
start_xvfb "$work"
pids+=("$xvfb_pid")
mkdir -p "$out"

# Takes both pictures, named with SUFFIX, with the fonts of FONTCONFIG_FILE.
take_pictures() {
  suffix=$1
  (cd "$work" && QT_QPA_PLATFORM=xcb exec "$program") &
  pids+=($!)
  wait_for window_named '語彙箱 間引きツール'
  main=$(window_named '語彙箱 間引きツール')
  click "$main" 150 14
  xdotool type --delay 20 dictionary.txt
  click "$main" 150 42
  xdotool type --delay 20 dictionary-thinned.txt
  click "$main" 20 68
  xdotool mousemove --window "$main" 370 2
  import -window "$main" "$out/main-window$suffix.png"

  click "$main" 140 120
  wait_for window_named '作業終了'
  dialog=$(window_named '作業終了')
  import -window "$dialog" "$out/completion-dialog$suffix.png"
  click "$dialog" 69 48
  click "$main" 326 120
  closed() { ! window_named '語彙箱 間引きツール'; }
  wait_for closed
  echo "saved $out/main-window$suffix.png and $out/completion-dialog$suffix.png"
}

take_pictures ""
FONTCONFIG_FILE="$work/wide-font.conf" take_pictures -wide-font
