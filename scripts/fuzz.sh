#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz and runs each for a bounded time on a copy of its seed corpus.
#   FUZZ_SECONDS=30 (per target; CI)   FUZZ_TARGETS="remote_config save_records script save_file save_code"
#   FUZZ_JOBS=1 (parallel workers per target)
# Scripts and save files are long inputs: they may grow to 16 KB and 64 KB, and the script's
# length limit is not grown step by step (libFuzzer's default kept them near the seeds' size).
# A crash leaves its input in build/fuzz/findings/<target>/; add it as a case of
# tests/reliability/FuzzRegressionTests.cpp once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-30}
targets=${FUZZ_TARGETS:-"remote_config save_records script save_file save_code"}
jobs=${FUZZ_JOBS:-1}
build=build/fuzz

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (make deps installs it)" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORBIT_SANITIZE=ON -DORBIT_BUILD_FUZZ=ON -DORBIT_BUILD_TESTS=OFF -DORBIT_BUILD_WINDOW=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
targetList=()
for t in $targets; do targetList+=("fuzz_$t"); done
cmake --build "$build" --target "${targetList[@]}"

status=0
summary=()
for t in $targets; do
  work="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  cp -n "fuzz/corpus/$t"/* "$work"/ 2>/dev/null || true
  log="$build/fuzz-$t.log"
  echo "fuzz: $t for ${seconds}s"
  set +e
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  length=(-max_len=4096)
  [ "$t" = script ] && length=(-max_len=16384 -len_control=0)
  [ "$t" = save_file ] && length=(-max_len=65536)
  dictionary=()
  [ "$t" = remote_config ] && dictionary=(-dict="$root/fuzz/remote_config.dict") # keys and defaults, from the table
  [ "$t" = save_code ] && dictionary=(-dict="$root/fuzz/save_code.dict")         # the code's frame and rows
  (cd "$findings" && "$root/$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
     "${length[@]}" "${dictionary[@]}" -print_final_stats=1 -artifact_prefix="$root/$findings/" "${parallel[@]}" \
     "$root/$work" "$root/fuzz/corpus/$t") >"$log" 2>&1
  rc=$?
  set -e
  runs=$(cat "$log" "$findings"/fuzz-*.log 2>/dev/null | grep -o 'stat::number_of_executed_units: *[0-9]*' | awk '{s+=$2} END {print s+0}' || true)
  if [ $rc -ne 0 ]; then
    status=1
    echo "fuzz: $t FAILED (exit $rc), see $log and $findings" >&2
    grep -m5 -E 'ERROR|SUMMARY|==[0-9]+==|: ' "$log" >&2 || true
  fi
  summary+=("$t: $runs executions in ${seconds}s, exit $rc")
done
printf 'fuzz: %s\n' "${summary[@]}"
exit $status
