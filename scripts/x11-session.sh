# Helpers for driving a window program in an X server of its own, for the end-to-end tests
# and the screenshots. Source it; it defines:
#   own_home WORK_DIR     gives the programs started from here a home, settings, caches and a
#                         runtime folder of their own in WORK_DIR, never those of the user
#   wait_for COMMAND...   retries COMMAND for about 30 s; fails if it never succeeds
#   start_xvfb WORK_DIR   starts Xvfb on a display no other server uses; sets DISPLAY, xvfb_pid
#   window_named TITLE    the id of the visible window with exactly that title
#   picture WINDOW        a fingerprint of what WINDOW shows now
#   settled_picture WINDOW [FILE]
#                         waits until WINDOW shows the same in two pictures in a row, the
#                         input before it drawn; prints its fingerprint, saves it as FILE
#   click WINDOW X Y      clicks at X, Y within WINDOW (without a window manager the pointer
#                         decides where keys go, so fields are clicked before typing)
#   ended_well LOG        waits for the program $app_pid to end, then clears app_pid; fails,
#                         saying why with the program's LOG, unless it ended with status 0
#   stop_session          for a script's cleanup: ends the program $app_pid and the X server
#                         $xvfb_pid where they still run, and waits for them

own_home() {
  mkdir -p "$1/home"
  mkdir -p -m 700 "$1/runtime"
  export HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config" XDG_CACHE_HOME="$1/home/.cache"
  export XDG_DATA_HOME="$1/home/.local/share" XDG_STATE_HOME="$1/home/.local/state"
  export XDG_RUNTIME_DIR="$1/runtime"
}

wait_for() {
  for _ in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# -noreset: an X server resets itself whenever its last client leaves, and refuses the
# clients that come meanwhile; between two programs, or two polls of xdotool, there is none.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$1/display" 2>"$1/xvfb.log" &
  xvfb_pid=$!
  if ! wait_for test -s "$1/display"; then
    echo "Xvfb did not start: $(cat "$1/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$1/display")"
}

window_named() { xdotool search --onlyvisible --name "^$1\$" | head -n 1 | grep .; }

picture() { import -window "$1" rgb:- | md5sum; }

settled_picture() {
  local previous="" current
  for _ in $(seq 300); do
    current=$(picture "$1") || return 1
    if [ "$current" = "$previous" ]; then
      [ -z "${2:-}" ] || import -window "$1" "$2"
      echo "$current"
      return 0
    fi
    previous=$current
  done
  return 1
}

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

ended_well() {
  program_ended() { ! kill -0 "$app_pid"; }
  if ! wait_for program_ended; then
    echo "the program did not end" >&2
    return 1
  fi
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  if [ "$status" -ne 0 ]; then
    echo "exit status $status: $(cat "$1")" >&2
    return 1
  fi
}

stop_session() {
  [ -z "${app_pid:-}" ] || kill "$app_pid" 2>/dev/null || true
  [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
