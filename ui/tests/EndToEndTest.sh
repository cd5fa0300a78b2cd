#!/usr/bin/env bash
# Starts the real window program in its own X server with the source as its argument (as
# "Open with" does) and uses it as a person would: types the destination, ticks the option, starts the run, confirms the completion dialog; runs again
# on a source that a 0x1A ends early (a warning box, then the completion dialog) and on a
# UTF-16 source (an error box only, the destination untouched); quits. Then thins a source
# whose name is no UTF-8 in a second window program.
# Usage: EndToEndTest.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  stop_session
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/../../scripts/x11-session.sh"
own_home "$work"

source_file="$work/元の 辞書.txt"
destination_file="$work/thinned file.txt"
printf '\x81\xa1apple : ringo\x81\x6fnote\x81\x70desu\r\n\x81\xa1apple : \x81\x79\x94\xad\x89\xb9\x81\x7aapl\r\n\x81\xa1big apple : ookii\r\n' >"$source_file"
printf '\x81\xa1apple : ringodesu\r\n' >"$work/expected.txt"

start_xvfb "$work" || fail "no X server"

# The first argument is the source; the program takes no notice of the rest, Qt's own
# options included.
QT_QPA_PLATFORM=xcb "$program" "$source_file" \
  -platform offscreen -name other >"$work/program.log" 2>&1 &
app_pid=$!
wait_for window_named '語彙箱 間引きツール' || fail "no main window: $(cat "$work/program.log")"
main=$(window_named '語彙箱 間引きツール')

# Places within the window are the controls' designed places.
click "$main" 150 42
xdotool type --delay 20 "$destination_file"
click "$main" 20 68
click "$main" 140 120

wait_for xdotool search --onlyvisible --name '^作業終了$' || fail "no completion dialog: $(cat "$work/program.log")"
dialog=$(xdotool search --onlyvisible --name '^作業終了$' | head -n 1)
click "$dialog" 69 48
dialog_closed() { ! xdotool search --onlyvisible --name '^作業終了$'; }
wait_for dialog_closed || fail "the completion dialog stayed open"

cmp "$work/expected.txt" "$destination_file" || fail "destination differs"

# Presses Return in the box titled with the application title, which must come up.
confirm_box() {
  wait_for window_named '語彙箱間引きツール' || fail "no $1 box: $(cat "$work/program.log")"
  xdotool mousemove --window "$(window_named '語彙箱間引きツール')" 20 20 key Return
  box_closed() { ! window_named '語彙箱間引きツール'; }
  wait_for box_closed || fail "the $1 box stayed open"
}

cat "$work/expected.txt" >"$source_file"
printf '\x1a more' >>"$source_file"
click "$main" 140 120
confirm_box warning
wait_for window_named '作業終了' || fail "no completion dialog after the warning"
click "$(window_named '作業終了')" 69 48
wait_for dialog_closed || fail "the completion dialog stayed open"
cmp "$work/expected.txt" "$destination_file" || fail "destination differs after the warning"

printf '\xff\xfe\xa0\x25a\0 \0:\0 \0x\0' >"$source_file"
click "$main" 140 120
confirm_box error
# A completion dialog would come before the run gives the window back: once a typed letter
# shows in the destination box, the run is over, and none may be open.
before=$(settled_picture "$main")
click "$main" 150 42
xdotool type x
changed() { [ "$(picture "$main")" != "$before" ]; }
wait_for changed || fail "the window took no input after a refused source"
dialog_closed || fail "a completion dialog after a refused source"
cmp "$work/expected.txt" "$destination_file" || fail "the refused run touched the destination"

title=$(xprop -id "$main" _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME(UTF8_STRING) = "語彙箱 間引きツール"' ] || fail "title: $title"
class=$(xprop -id "$main" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "goibako-thin-gui", "goibako-thin-gui"' ] || fail "class: $class"
icon_name=$(xprop -id "$main" _NET_WM_ICON_NAME)
[ "$icon_name" = '_NET_WM_ICON_NAME(UTF8_STRING) = "語彙箱間引きツール"' ] || fail "icon name: $icon_name"
xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32x32 icon"

click "$main" 326 120
ended_well "$work/program.log" || fail "the program did not end well"

# Started with a source whose name is Shift_JIS bytes (辞書.txt, as unzip leaves a name from a
# zip made on Windows), the program opens that file by its bytes; the destination is typed.
sjis_source="$work/$(printf '\x8e\xab\x8f\x91').txt"
printf '\x81\xa1apple : ringo\x81\x6fnote\x81\x70desu\r\n' >"$sjis_source"
QT_QPA_PLATFORM=xcb "$program" "$sjis_source" \
  >"$work/sjis-program.log" 2>&1 &
app_pid=$!
wait_for window_named '語彙箱 間引きツール' ||
  fail "no main window for the Shift_JIS name: $(cat "$work/sjis-program.log")"
main=$(window_named '語彙箱 間引きツール')
click "$main" 150 42
xdotool type --delay 20 "$work/from-sjis.txt"
click "$main" 140 120
wait_for window_named '作業終了' ||
  fail "no completion dialog for the Shift_JIS name: $(cat "$work/sjis-program.log")"
click "$(window_named '作業終了')" 69 48
wait_for dialog_closed || fail "the completion dialog stayed open"
cmp "$work/expected.txt" "$work/from-sjis.txt" || fail "destination of the Shift_JIS name differs"
click "$main" 326 120
ended_well "$work/sjis-program.log" || fail "the program did not end well"
echo "PASS"
