#!/usr/bin/env bash
# Builds the core, the CLI and their tests with AddressSanitizer and UBSan, and runs the
# whole non-GUI suite; any finding stops the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --workflow --preset sanitize
