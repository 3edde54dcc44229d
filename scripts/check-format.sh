#!/usr/bin/env bash
# Fails when lines changed since the branch left main (committed or not) are not formatted as
# .clang-format says. Only the changed lines count, so touching a file never asks to reformat
# all of it. Outside a git checkout, or on main itself, there is nothing to compare.
#   scripts/check-format.sh        the check (run by the tests)
#   git clang-format BASE          formats the changed lines in place (BASE as printed)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "check-format: not a git checkout, nothing to compare"
    exit 0
fi
base=HEAD
for ref in main origin/main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
        base=$(git merge-base HEAD "$ref")
        break
    fi
done
out=$(git clang-format --binary clang-format --diff --extensions h,cpp "$base" -- \
    engine platform game tools content app tests bench fuzz 2>&1 || true)
case "$out" in
"" | *"no modified files to format"* | *"did not modify any files"*) exit 0 ;;
esac
echo "$out"
echo "check-format: lines changed since $base are not formatted; run: git clang-format $base"
exit 1
