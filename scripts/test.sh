#!/usr/bin/env bash
# Builds everything and runs every test: the normal build with its unit, CLI and window
# tests, the style checks, the core with the plain scans, under the sanitizers and the
# fuzzers, the Windows build under wine, the 64-bit ARM build under qemu-user, the release
# packages. Ends with the time each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
times=()
step() {
  local start=$SECONDS
  "$@"
  times+=("$(printf '%5d s  %s' $((SECONDS - start)) "$*")")
}
report() { ((${#times[@]})) && printf 'step times:\n' && printf '%s\n' "${times[@]}"; }
trap report EXIT

step bash scripts/install-deps.sh

step cmake --workflow --preset default
step bash scripts/check-style.sh build/default

# The core and the command-line program with the plain byte scans instead of SSE2, under
# AddressSanitizer and UBSan, then each fuzz target for a bounded time.
step cmake --workflow --preset plain
step bash scripts/test-sanitize.sh
# The threaded run's tests under ThreadSanitizer.
step cmake --workflow --preset threads
step bash scripts/test-fuzz.sh

# The same core and command-line tests built for Windows and run under wine, and for
# 64-bit ARM Linux under qemu-user, there with the plain and the NEON scan.
step bash scripts/test-windows.sh
step cmake --workflow --preset arm64

# The release packages, made from the two build trees above, installed and removed.
step bash scripts/package.sh
step bash scripts/test-packages.sh
