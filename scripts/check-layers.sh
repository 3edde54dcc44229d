#!/usr/bin/env bash
# Fails on any include that points up a stack, with no exceptions list. The layers:
#   engine <- platform <- game <- tools <- content <- app
# and inside each layer its folders, lowest first ("." is the layer's own files):
#   engine   .  tween  effects  physics  ui  input
#   game     core  balls  level  services  ui  ui/boosters  ui/popups  ui/screens
#   content  core  balls  level  ui  services  tools  loading  .
#   app      core  core/live  core/sim  core/tune  window  web  .
# (platform and tools have no folders). A folder not listed belongs to the nearest listed one above
# it (game/ui/shop is game's ui, with the ui's own files and ui/tutorial). A file may include its own folder and the folders before it only;
# a file outside every listed folder is refused, so a new folder takes its place here first.
# A quoted include without a folder is refused too, since it would hide where a file reaches.
#
# scripts/check-layers.sh [--matrix]   --matrix also prints, per layer, how many includes go from
#                                      each folder into each other one
set -euo pipefail
cd "$(dirname "$0")/.."
matrix=0
[ "${1:-}" = "--matrix" ] && matrix=1

find engine platform game tools content app -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.def' \) -print0 |
    xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    awk -v matrix=$matrix '
    BEGIN {
        n = split("engine platform game tools content app", layers, " ")
        for (i = 1; i <= n; i++) layer[layers[i]] = i
        order["engine"] = ". tween effects physics ui input"
        order["platform"] = "."
        order["game"] = "core balls level services ui ui/boosters ui/popups ui/screens"
        order["tools"] = "."
        order["content"] = "core balls level ui services tools loading ."
        order["app"] = "core core/live core/sim core/tune window web ."
        for (l in order) {
            count[l] = split(order[l], names, " ")
            for (i = 1; i <= count[l]; i++) { rank[l, names[i]] = i; folderAt[l, i] = names[i] }
        }
        failures = 0
    }
    # The listed folder a path of layer l belongs to: "engine/tween/Tween.h" -> "tween",
    # "engine/Scene.h" -> ".", "game/ui/shop/UIInGameButton.h" -> "ui"; "" when none.
    function folder(l, path,    f) {
        f = path; sub(/^[^\/]*\//, "", f)
        if (index(f, "/") == 0) return ((l, ".") in rank) ? "." : ""
        sub(/\/[^\/]*$/, "", f)
        while (!((l, f) in rank)) {
            if (index(f, "/") == 0) return ((l, ".") in rank) ? "." : ""
            sub(/\/[^\/]*$/, "", f)
        }
        return f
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
            print file ":" line ": " from[1] " includes " target ", a layer above it"; failures++; next
        }
        if (to[1] != from[1]) next
        l = from[1]; a = folder(l, file); b = folder(l, target)
        if (a == "") { print file ":" line ": " file " lies in no folder of the " l " stack"; failures++; next }
        if (b == "") { print file ":" line ": " target " lies in no folder of the " l " stack"; failures++; next }
        if (rank[l, b] > rank[l, a]) {
            print file ":" line ": " l "/" a " includes " target ", a folder above it"; failures++
        }
        if (a != b) edges[l, a, b]++
    }
    END {
        if (matrix) {
            for (k = 1; k <= n; k++) {
                l = layers[k]
                if (count[l] < 2) continue
                print l ":"
                printf "  %-12s", "from\\to"; for (j = 1; j <= count[l]; j++) printf "%12s", folderAt[l, j]; print ""
                for (i = 1; i <= count[l]; i++) {
                    printf "  %-12s", folderAt[l, i]
                    for (j = 1; j <= count[l]; j++) { c = edges[l, folderAt[l, i], folderAt[l, j]]; printf "%12s", c ? c : "." }
                    print ""
                }
            }
        }
        if (failures) { print failures " include(s) point up a stack"; exit 1 }
    }'
