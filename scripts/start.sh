#!/usr/bin/env bash
# Builds the tool and starts the window program (it needs a display). Installs only what
# building and running the window needs, and only when some of it is missing; configures
# the build tree only once (the build itself configures again when a CMake file changed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh window
[ -f build/default/build.ninja ] || cmake --preset default
cmake --build --preset default --target goibako-thin-gui goibako-thin
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "built build/default/ui/goibako-thin-gui, but there is no display to show it on" \
    "(DISPLAY or WAYLAND_DISPLAY)" >&2
  exit 1
fi
exec build/default/ui/goibako-thin-gui
