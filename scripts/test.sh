#!/usr/bin/env bash
# Builds everything and runs every test: the normal build with its unit, CLI and window
# tests, the style checks, the core with the plain scans, under the sanitizers and the
# fuzzers, the Windows build under wine, the 64-bit ARM build under qemu-user, the release
# packages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cmake --workflow --preset default
bash scripts/check-style.sh build/default

# The core and the command-line program with the plain byte scans instead of SSE2, under
# AddressSanitizer and UBSan, then each fuzz target for a bounded time.
cmake --workflow --preset plain
bash scripts/test-sanitize.sh
# The threaded run's tests under ThreadSanitizer.
cmake --workflow --preset threads
bash scripts/test-fuzz.sh

# The same core and command-line tests built for Windows and run under wine, and for
# 64-bit ARM Linux under qemu-user, there with the plain and the NEON scan.
bash scripts/test-windows.sh
cmake --workflow --preset arm64

# The release packages, made from the two build trees above, installed and removed.
bash scripts/package.sh
bash scripts/test-packages.sh
