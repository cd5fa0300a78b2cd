#!/usr/bin/env bash
# Runs one libFuzzer target for FUZZ_SECONDS (default 60) from its seeds and what earlier
# runs learnt. Fails when it finds a crash or a broken property, and keeps the input.
# Usage: run-fuzzer.sh FUZZER MAX_LEN DICTIONARY SEEDS CORPUS ARTIFACTS
set -euo pipefail
fuzzer=$1 max_len=$2 dictionary=$3 seeds=$4 corpus=$5 artifacts=$6
mkdir -p "$corpus" "$artifacts"
# New inputs go to the build's corpus; the seeds are only read.
if ! "$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -max_len="$max_len" -dict="$dictionary" \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" "$seeds"; then
  echo "$(basename "$fuzzer") failed; the input is kept in $artifacts" >&2
  exit 1
fi
