#!/usr/bin/env bash
# Starts the real Windows program under wine in its own X server with the source as its
# argument (as a file dropped onto the program, 「送る」 or "Open with" start it) and uses
# it as a person would: types the destination (reached with Tab through the tab order),
# ticks the option with the space bar, starts the run, confirms the completion dialog with
# Enter and quits. Checks the destination byte for byte, the exit status, the task bar entry, the
# dialog's place and modality, and keeps a picture of the main window. With DPI, wine's
# displays have that many pixels per inch, and the windows must be laid out for it.
# Usage: end-to-end.sh PROGRAM_EXE SAMPLES PREFIX SCREENSHOT [DPI]
set -euo pipefail
program=$1 samples=$2 prefix=$3 screenshot=$4 dpi=${5:-96}
scripts=$(cd -- "$(dirname -- "$0")/../../../scripts/windows" && pwd)
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  "$scripts/wine-server.sh" "$prefix" stop >/dev/null 2>&1 || true
  stop_session
  rm -rf -- "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

. "$(dirname "$0")/../../../scripts/x11-session.sh"

start_xvfb "$work" || fail "no X server"

# A server of this prefix alone, started after Xvfb: wine's desktop takes the display of the
# server's first window program.
"$scripts/wine-server.sh" "$prefix" start
. "$scripts/wine-env.sh" "$prefix"
"$wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
# A place or size of the form descriptions, at 96 pixels per inch, on this display.
at() { echo $(($1 * dpi / 96)); }

cp -- "$samples/sample-dictionary.txt" "$work/元の 辞書.txt"
# The program's output goes to a file: what wine starts for it would hold a pipe open.
(cd -- "$work" && exec timeout 120 "$wine64" "$program" "元の 辞書.txt") >"$work/program.log" 2>&1 &
app_pid=$!
wait_for window_named '語彙箱 間引きツール' || fail "no main window: $(cat "$work/program.log")"
main=$(window_named '語彙箱 間引きツール')
size=$(xwininfo -id "$main" | awk '/Width/ {w=$NF} /Height/ {h=$NF} END {print w "x" h}')
[ "$size" = "$(at 374)x$(at 168)" ] || fail "the main window is $size at $dpi dpi"

# Without a window manager the pointer decides where keys go: it stays over the window.
# Edit1 holds the source already: Button2, Button3, (Panel1 is no stop) Edit2.
click "$main" "$(at 150)" "$(at 14)"
xdotool key --delay 20 Tab Tab Tab
xdotool type --delay 20 thinned.txt
# Button4, CheckBox1.
xdotool key --delay 20 Tab Tab space
xdotool mousemove --window "$main" "$(at 370)" "$(at 2)"
settled_picture "$main" "$screenshot" >/dev/null || fail "the main window never settled"

# The task bar lists the application window under the application title; the main form,
# owned by it, is not listed.
application=$(window_named '語彙箱間引きツール') || fail "no application window"
xprop -id "$application" _NET_WM_STATE | grep -q SKIP_TASKBAR && fail "application window not in the task bar"
xprop -id "$main" _NET_WM_STATE | grep -q SKIP_TASKBAR || fail "main form in the task bar"
owner=$(xprop -id "$main" WM_TRANSIENT_FOR | awk '{print $NF}')
[ $((owner)) -eq $((application)) ] || fail "main form owned by $owner, not by $application"

click "$main" "$(at 140)" "$(at 120)"
wait_for window_named '作業終了' || fail "no completion dialog: $(cat "$work/program.log")"
dialog=$(window_named '作業終了')
eval "$(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {print "x=" $NF}
  /Absolute upper-left Y/ {print "y=" $NF} /Width/ {print "w=" $NF} /Height/ {print "h=" $NF}')"
[ "${w}x$h" = "$(at 136)x$(at 70)" ] || fail "the completion dialog is ${w}x$h at $dpi dpi"
# Centred on the 1024 x 768 screen, up to the frame, which is taller above (the title bar).
[ $((x + w / 2 - 512)) -ge -4 ] && [ $((x + w / 2 - 512)) -le 4 ] &&
  [ $((y + h / 2 - 384)) -ge -4 ] && [ $((y + h / 2 - 384)) -le 16 ] ||
  fail "completion dialog at $x,$y ($w x $h), not centred"

# While the dialog is shown, the main form takes no input and Esc does not close the dialog.
# Input is taken in order: once OK, held down, shows pressed, the click and Esc before it
# have been taken.
before=$(settled_picture "$dialog") || fail "the completion dialog never settled"
click "$main" "$(at 326)" "$(at 120)"
xdotool mousemove --window "$dialog" "$(at 69)" "$(at 20)" key Escape
xdotool mousemove --window "$dialog" "$(at 69)" "$(at 48)" mousedown 1
pressed() { [ "$(picture "$dialog")" != "$before" ]; }
wait_for pressed || fail "OK was not shown pressed"
window_named '作業終了' >/dev/null || fail "Esc closed the completion dialog"
window_named '語彙箱 間引きツール' >/dev/null && kill -0 "$app_pid" ||
  fail "the main form took a click while the completion dialog was shown"
# Let go away from OK, which is then not pressed; Enter presses OK, the dialog's first focus
# stop.
xdotool mousemove --window "$dialog" "$(at 4)" "$(at 4)" mouseup 1
xdotool key Return
dialog_closed() { ! xdotool search --onlyvisible --name '^作業終了$'; }
wait_for dialog_closed || fail "the completion dialog stayed open"

cmp -- "$samples/sample-dictionary.thinned-p.txt" "$work/thinned.txt" ||
  fail "the destination differs from the expected bytes"

click "$main" "$(at 326)" "$(at 120)"
ended_well "$work/program.log" || fail "the program did not end well"
echo "PASS"
