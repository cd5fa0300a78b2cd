#!/usr/bin/env bash
# Builds the libFuzzer targets and runs them side by side for a bounded time each (default
# 60 s). Usage: scripts/test-fuzz.sh [SECONDS]   (or FUZZ_SECONDS=SECONDS scripts/test-fuzz.sh)
# Fails when a target finds a crash or a broken property; the input that did it is kept
# in build/fuzz/artifacts/<target>/, and what the fuzzer learnt in build/fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
FUZZ_SECONDS="${1:-${FUZZ_SECONDS:-60}}" cmake --workflow --preset fuzz
