# Sourced by the wine scripts: the environment of this project's wine prefix.
# Usage: . wine-env.sh PREFIX
WINEPREFIX=$(realpath -m -- "$1")
export WINEPREFIX
export WINEARCH=win64
export WINEDEBUG=-all
# A home of its own beside the prefix, so that wine and the programs under it never read or
# write the user's settings and caches.
export HOME=$WINEPREFIX.home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
mkdir -p -- "$HOME"
# No Mono or Gecko install prompts, no menu entries on the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Debian 12 keeps the 64-bit loader off PATH.
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

# Starts the prefix's wineserver, unless one is running, with its system services. They
# all get no output of ours: started by a test, they would hold the test's output open,
# and CTest would wait for them. $1 is the server's -p option (how long it stays once the
# last program has ended). Call it holding the prefix lock on descriptor 9, which the
# server must not inherit: it would hold the lock for its whole life.
start_wineserver() {
  if "$wineserver" "$1" </dev/null >/dev/null 2>&1 9>&-; then
    env -u DISPLAY "$wine64" wineboot </dev/null >/dev/null 2>&1 9>&-
  else
    # 2: a server is running already.
    [ $? -eq 2 ]
  fi
}
