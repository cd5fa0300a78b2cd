#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a bounded time (default 60 s each).
# Usage: scripts/test-fuzz.sh [SECONDS]   (or FUZZ_SECONDS=SECONDS scripts/test-fuzz.sh)
# Fails when a target finds a crash or a broken property; the input that did it is kept
# in build/fuzz/artifacts/<target>/, and what the fuzzer learnt in build/fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"
build=build/fuzz
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

cmake --preset fuzz
cmake --build --preset fuzz

# Longest input each target is given: lines past one piece, sources of several such lines.
declare -A max_len=([entry_line_filter]=4096 [thin_stream]=8192)

failed=0
for target in entry_line_filter thin_stream; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  echo "== fuzz_$target for ${seconds} s"
  # New inputs go to the build's corpus; the seeds in fuzz/corpus are only read.
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
      -dict=fuzz/thinning.dict -artifact_prefix="$artifacts/" -print_final_stats=1 \
      "$corpus" "fuzz/corpus/$target"; then
    echo "fuzz_$target failed; the input is kept in $artifacts" >&2
    failed=1
  fi
done
exit "$failed"
