#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (seconds in
# KORVELLO_FUZZ_SECONDS, default 60) from its seed corpus. Fails on any crash,
# hang or sanitizer report, and keeps the input that caused it in
# build-fuzz/crashes/, to run again with: build-fuzz/bin/fuzz_TARGET FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${KORVELLO_FUZZ_SECONDS:-60}
build=$root/build-fuzz
cmake -S "$root" --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j2 --target fuzz_commandline fuzz_fieldscanner fuzz_verquery >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
crashes=$build/crashes
mkdir -p "$crashes"
for target in commandline fieldscanner verquery; do
  echo "fuzzing $target for ${seconds}s"
  mkdir -p "$work/$target"
  cp "$root/tests/fuzz/corpus/$target"/* "$work/$target/"
  (cd "$work" && "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/$target-" \
     "$work/$target" 2>"$work/$target.log") || {
    tail -n 40 "$work/$target.log"
    echo "fuzz_$target failed; what made it fail is kept:" >&2
    ls "$crashes/$target-"* >&2 2>/dev/null || true
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$work/$target.log" || true
done
echo "fuzzing: every target ran clean"
