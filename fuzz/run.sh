#!/usr/bin/env bash
# Fuzzes each target for a bounded time on a scratch copy of its seed corpus
# and kept findings; any finding fails the run and is shown in hex.
#   fuzz/run.sh [BUILD_DIR]     (default build/fuzz; FUZZ_SECONDS, default 60)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/fuzz}
seconds=${FUZZ_SECONDS:-60}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

passed=0
failed=0
for target in source description literal literal_token ffi render token_note; do
  corpus=$scratch/$target/corpus
  artifacts=$scratch/$target/artifacts
  mkdir -p "$corpus" "$artifacts"
  cp "$here/corpus/$target"/* "$corpus/"
  if [ -d "$here/regressions/$target" ]; then cp "$here/regressions/$target"/* "$corpus/"; fi
  log=$scratch/$target.log
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') executions, no finding"
    passed=$((passed + 1))
  else
    echo "fuzz_$target: FINDING"
    tail -n 40 "$log"
    for input in "$artifacts"/*; do
      [ -f "$input" ] || continue
      echo "input $(basename "$input"):"
      od -An -tx1 -v "$input"
    done
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
