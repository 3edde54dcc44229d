#!/usr/bin/env bash
# Opens the game window; without a display, runs a short headless scenario and prints the state.
set -euo pipefail
bin=build/release/app/orbitmerge
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" play "$@"
fi
echo "No display found: running the headless demo scenario instead." >&2
exec "$bin" script content/scenarios/demo.script "$@"
