#!/usr/bin/env bash
# The drawn frame's CPU cost and the time to the first frame, from `orbitmerge play --stats` under a
# private Xvfb (Mesa's software renderer), at 540 x 960 on fresh data folders:
#   start   120 frames from a fresh start (the loading screen, then the start screen)
#   menu    600 frames from a fresh start (mostly the start screen)
#   busy    600 frames of level 3 with three full systems, set up once with the debug console
#   first   1 frame: the time from process start to the first frame
# Usage: scripts/window-frame-stats.sh [BINARY] [RUNS]   (default build/release/app/orbitmerge, 3)
# The machine's load moves these figures a lot: compare binaries in one run, alternating.
set -euo pipefail
bin=$(realpath "${1:-build/release/app/orbitmerge}")
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo '{"sr_debugger_on":true}' >"$work/remote.json"
{
  echo "frames 2"
  echo "tap PlayButton"
  for _ in 1 2; do
    printf 'console add-currency 100000000\nframes 2\ntap NextLevelButton\nframes 5\n'
    printf 'tap ContinueButton\nframes 5\ntap PlayButton\n'
  done
  echo "console add-currency 500000000"
  for _ in $(seq 40); do
    for button in AddSystemButton AddBallButton AddRingButton IncomeButton MergeButton; do
      printf 'frames 2\ntap? %s\n' "$button"
    done
  done
  echo "console add-currency 500000000"
  for _ in $(seq 40); do printf 'frames 2\ntap? AddBallButton\n'; done
  printf 'frames 120\nquit\n'
} >"$work/setup.script"
"$bin" script "$work/setup.script" --data-dir "$work/busy" --remote-config "$work/remote.json" >/dev/null 2>&1 ||
  { echo "the busy level could not be set up" >&2; exit 1; }
printf 'frames 2\ntap? PlayButton\n' >"$work/play.script"

play() { # KIND FRAMES [ARGS...]
  local kind=$1 frames=$2
  shift 2
  local data="$work/run"
  rm -rf "$data"
  if [ "$kind" = busy ]; then cp -r "$work/busy" "$data"; else mkdir -p "$data"; fi
  xvfb-run -a -s "-screen 0 1600x3000x24" "$bin" play --data-dir "$data" --frames "$frames" \
    --window 540x960 --stats "$@" 2>&1 | grep '^frames' |
    sed -E 's/.*frame cpu median ([0-9.]+) ms.*first frame ([0-9]+) ms.*/\1 \2/'
}

for run in $(seq "$runs"); do
  read -r start _ < <(play start 120)
  read -r menu _ < <(play menu 600)
  read -r busy _ < <(play busy 600 --script "$work/play.script")
  read -r _ first < <(play first 1)
  echo "run $run: start ${start} ms, menu ${menu} ms, busy ${busy} ms (frame CPU medians); first frame ${first} ms"
done
