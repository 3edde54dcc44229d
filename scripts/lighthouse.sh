#!/usr/bin/env bash
# Lighthouse on the web build: mobile form factor, its default simulated mid-range phone on slow 4G,
# against the build served (gzipped) on 127.0.0.1. Reports in build/lighthouse/; prints the scores.
#   scripts/lighthouse.sh            (after `make web`)
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web
out=build/lighthouse
[ -f "$site/index.html" ] || { echo "lighthouse: no $site/index.html; run \`make web\` first" >&2; exit 2; }
mkdir -p "$out"
port=${PORT:-8765}
PORT=$port HOST=127.0.0.1 node web/serve.mjs "$site" >"$out/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q Serving "$out/server.log" && break; sleep 0.1; done
CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} node web/node_modules/lighthouse/cli/index.js "http://127.0.0.1:$port/" \
  --quiet --only-categories=performance,accessibility,best-practices \
  --chrome-flags="--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader" \
  --output=json --output=html --output-path="$out/report"
node -e '
  const r = require(process.argv[1]);
  for (const [id, c] of Object.entries(r.categories)) console.log(`${id}: ${c.score}`);
  for (const id of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index", "total-byte-weight"])
    console.log(`  ${r.audits[id].title}: ${r.audits[id].displayValue}`);
' "$PWD/$out/report.report.json"
