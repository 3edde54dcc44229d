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
# apt-get as root, directly or through sudo; the variable goes through env, since sudo drops the
# caller's environment.
apt_get() {
  local run=(env DEBIAN_FRONTEND=noninteractive apt-get "$@")
  if [ "$(id -u)" -eq 0 ]; then
    "${run[@]}"
  elif command -v sudo >/dev/null; then
    sudo "${run[@]}"
  else
    echo "install-deps: installing Debian packages needs root: run this as root, or install sudo" >&2
    exit 1
  fi
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages of the web build: the SQLite source, the browser driver, Lighthouse. Their install
# scripts are not run: nothing of them is compiled or downloaded, only their files are used.
web="$(dirname "$0")/../web"
if ! command -v npm >/dev/null; then
  echo "Installing: nodejs npm (Debian's, for the web build's tools)"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends nodejs npm
fi
# The Node.js the web tools need: the highest of the lowest versions that the pinned packages Node
# runs accept (their "engines" in the lock file; lighthouse 12.8 asks for 18.16, playwright-core
# 1.61 for 18), so Debian 12's own Node.js 18.20 will do. better-sqlite3 only lends the build its
# SQLite source (its install script is not run), so its engines do not count.
node -e '
  const lock = require(process.argv[1]);
  const sourceOnly = new Set(["better-sqlite3"]);
  const parse = (text) => (text.match(/\d+(?:\.\d+){0,2}/) || ["0"])[0].split(".").map(Number);
  const later = (a, b) => (a[0] - b[0]) || ((a[1] || 0) - (b[1] || 0)) || ((a[2] || 0) - (b[2] || 0));
  let needed = [0];
  for (const name of Object.keys(lock.packages[""].devDependencies || {})) {
    if (sourceOnly.has(name)) continue;
    const range = ((lock.packages["node_modules/" + name] || {}).engines || {}).node || "";
    const lowest = [...range.matchAll(/\d+(?:\.\d+){0,2}/g)].map((m) => parse(m[0])).sort(later)[0];
    if (lowest && later(lowest, needed) > 0) needed = lowest;
  }
  const have = process.versions.node;
  if (later(parse(have), needed) < 0) {
    const want = needed.join(".");
    console.error(`install-deps: the web build\x27s tools need Node.js ${want} or later; this machine has ${have}.`);
    console.error(`install-deps: install Node.js ${want} or later and run this again.`);
    process.exit(1);
  }
' "$(cd "$web" && pwd)/package-lock.json"
if [ ! -f "$web/node_modules/.package-lock.json" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  (cd "$web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
