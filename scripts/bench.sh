#!/usr/bin/env bash
# Runs every benchmark program of the release build; extra arguments go to each program
# (for example --benchmark_filter=Busy or --benchmark_repetitions=5).
set -euo pipefail
dir=build/release/bench
for program in "$dir"/*Bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@"
done
