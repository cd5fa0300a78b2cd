#!/usr/bin/env bash
# Builds the tool and starts the window program (it needs a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target goibako-thin-gui goibako-thin
exec build/default/ui/goibako-thin-gui
