#!/usr/bin/env bash
# make web-serve: the browser build on http://HOST:PORT/ with a collector beside it on
# 127.0.0.1:COLLECT_PORT (default 8081), so a game played in the page lands its analytics in
# build/web-events.db (read it with `orbitmerge report --db build/web-events.db --html report.html`).
# The write key is made fresh for each run and handed over in the environment, never on a command line.
set -euo pipefail
cd "$(dirname "$0")/.."
collect_port=${COLLECT_PORT:-8081}
key=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
ORBITMERGE_COLLECT_KEY=$key build/release/app/orbitmerge collect --listen "127.0.0.1:$collect_port" \
  --db build/web-events.db &
collector=$!
trap 'kill $collector 2>/dev/null || true' EXIT
COLLECT="http://127.0.0.1:$collect_port" ANALYTICS_KEY=$key HOST=${HOST:-127.0.0.1} PORT=${PORT:-8080} \
  node web/serve.mjs build/web
