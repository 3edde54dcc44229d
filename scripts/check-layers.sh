#!/usr/bin/env bash
# Fails on any include that points up the stack, with no exceptions list:
#   engine <- platform <- game <- tools <- content <- app
#   and inside game/: core <- balls <- level <- services <- ui
# A folder may include itself and the folders to its left only. A quoted include without a folder
# is refused too, since it would hide where a file reaches.
#
# scripts/check-layers.sh [--matrix]   --matrix also prints how many includes go from each game/
#                                      folder into each other one
set -euo pipefail
cd "$(dirname "$0")/.."
matrix=0
[ "${1:-}" = "--matrix" ] && matrix=1

find engine platform game tools content app -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    awk -v matrix=$matrix '
    BEGIN {
        n = split("engine platform game tools content app", layers, " ")
        for (i = 1; i <= n; i++) layer[layers[i]] = i
        g = split("core balls level services ui", games, " ")
        for (i = 1; i <= g; i++) game[games[i]] = i
        failures = 0
    }
    {
        split($0, part, ":")
        file = part[1]; line = part[2]
        target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
        split(file, from, "/")
        if (index(target, "/") == 0) { print file ":" line ": include \"" target "\" names no folder"; failures++; next }
        split(target, to, "/")
        if (!(to[1] in layer)) next # a system or third-party header
        if (layer[to[1]] > layer[from[1]]) {
            print file ":" line ": " from[1] " includes " target ", a layer above it"; failures++
        } else if (from[1] == "game" && to[1] == "game") {
            if (!(to[2] in game)) { print file ":" line ": game/" to[2] " is not a folder of the game stack"; failures++; next }
            if (game[to[2]] > game[from[2]]) {
                print file ":" line ": game/" from[2] " includes " target ", a folder to its right"; failures++
            }
            if (to[2] != from[2]) count[from[2] "," to[2]]++
        }
    }
    END {
        if (matrix) {
            printf "%-9s", "from\\to"; for (j = 1; j <= g; j++) printf "%9s", games[j]; print ""
            for (i = 1; i <= g; i++) {
                printf "%-9s", games[i]
                for (j = 1; j <= g; j++) { c = count[games[i] "," games[j]]; printf "%9s", c ? c : "." }
                print ""
            }
        }
        if (failures) { print failures " include(s) point up the stack"; exit 1 }
    }'
