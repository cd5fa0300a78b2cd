#!/usr/bin/env bash
# Starts the real window program in its own X server, session bus and accessibility bus,
# with a source as its argument, and compares what a screen reader sees of the main window
# over AT-SPI with what it should see: each name box named by its label, the two 「File...」
# buttons by the file they choose, the status panel as a status bar with its text.
# Usage: AccessibilityTest.sh PROGRAM DUMP_SCRIPT   (needs at-spi2-core, python3-pyatspi)
set -euo pipefail
program=$1 dump=$2
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_session
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/../../scripts/x11-session.sh"
own_home "$work"

start_xvfb "$work" || fail "no X server"
read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork --print-address=1 \
  --print-pid=1 | paste -sd ' ')
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }
wait_for bus_up || fail "no accessibility bus: $(cat "$work/bus.log")"

source_file="$work/元の 辞書.txt"
printf '\x81\xa1apple : ringo\r\n' >"$source_file"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$program" "$source_file" >"$work/program.log" 2>&1 &
app_pid=$!
wait_for window_named '語彙箱 間引きツール' || fail "no main window: $(cat "$work/program.log")"
main=$(window_named '語彙箱 間引きツール')

# Debian's own Python, which has pyatspi.
listed() { /usr/bin/python3 "$dump" goibako-thin-gui >"$work/seen.txt"; }
wait_for listed || fail "the program is not on the accessibility bus"
cat >"$work/expected.txt" <<'SEEN'
application "goibako-thin-gui"
  filler "語彙箱 間引きツール"
    push button "間引き開始"
    text "変換元" labelled by "変換元"
    push button "変換元ファイルを選ぶ"
    label "変換元"
    push button "終了"
    status bar "Ready"
    label "変換先"
    text "変換先" labelled by "変換先"
    push button "変換先ファイルを選ぶ"
    check box "【発音】の項目を削除する"
    check box "複合語の見出しは２語までのものを残す"
SEEN
diff -u "$work/expected.txt" "$work/seen.txt" || fail "a screen reader sees otherwise"

click "$main" 326 120
ended_well "$work/program.log" || fail "the program did not end well"
echo "PASS"
