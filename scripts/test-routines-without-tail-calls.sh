#!/usr/bin/env bash
# Builds the engine and game suites with routines resumed without tail calls (the web build's path)
# in a build folder of their own, with the sanitizers, and runs them.
# Usage: test-routines-without-tail-calls.sh BUILD_DIR [CXX_COMPILER]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
bin="$1"
compiler=()
if [[ $# -ge 2 ]]; then compiler=(-DCMAKE_CXX_COMPILER="$2"); fi
cmake -S "$src" -B "$bin" -G Ninja "${compiler[@]}" -DCMAKE_BUILD_TYPE= -DORBIT_SANITIZE=ON \
    -DORBIT_BUILD_WINDOW=OFF -DORBIT_ROUTINES_NO_TAIL_CALLS=ON >/dev/null
cmake --build "$bin" --target routine_suites
ctest --test-dir "$bin" -L '^(engine|game)' --output-on-failure -j "$(nproc)"
