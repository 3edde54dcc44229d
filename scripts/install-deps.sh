#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the window need, and the web build's npm
# packages (pinned in web/package-lock.json). Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev clang-format pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libcpp-httplib-dev zlib1g-dev
  libglfw3-dev libgl-dev libgles-dev libopenal-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  emscripten binaryen chromium fonttools
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages of the web build: the SQLite source, the browser driver, Lighthouse. Their install
# scripts are not run: nothing of them is compiled or downloaded, only their files are used.
web="$(dirname "$0")/../web"
if ! command -v npm >/dev/null; then
  echo "Installing: nodejs npm (Debian's, for the web build's tools)"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm
fi
# The Node.js the web tools need: the highest of the lowest majors that the pinned packages accept
# (their "engines" in the lock file; playwright-core 1.66 asks for 20).
needed="$(node -e '
  const lock = require(process.argv[1]);
  let needed = 0;
  for (const name of Object.keys(lock.packages[""].devDependencies || {})) {
    const range = ((lock.packages["node_modules/" + name] || {}).engines || {}).node || "";
    const majors = [...range.matchAll(/(\d+)(?:\.[\dx]+)*/g)].map((m) => Number(m[1]));
    if (majors.length) needed = Math.max(needed, Math.min(...majors));
  }
  console.log(needed);
' "$(cd "$web" && pwd)/package-lock.json")"
have="$(node -p 'process.versions.node')"
if [ "${have%%.*}" -lt "$needed" ]; then
  echo "install-deps: the web build's tools need Node.js $needed or later; this machine has $have." >&2
  echo "install-deps: install Node.js $needed or later (Debian 13's nodejs package has it) and run this again." >&2
  exit 1
fi
if [ ! -f "$web/node_modules/.package-lock.json" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  (cd "$web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
