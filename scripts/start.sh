#!/usr/bin/env bash
# Builds the tool and thins the sample dictionary with it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target goibako-thin
build/default/cli/goibako-thin -p samples/sample-dictionary.txt build/sample-dictionary.thinned.txt
echo "build/sample-dictionary.thinned.txt"
