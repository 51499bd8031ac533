#!/usr/bin/env bash
# Builds the page of an earlier commit for make bench-web to measure this
# one against: tools/web-baseline.sh COMMIT DIRECTORY. The page's files go
# to DIRECTORY, made again only when it holds another commit's
# (DIRECTORY/.commit names the one it holds).
set -euo pipefail
commit=$(git rev-parse --verify "${1:?usage: web-baseline.sh COMMIT DIRECTORY}^{commit}")
out=$(realpath -m "${2:?usage: web-baseline.sh COMMIT DIRECTORY}")
if [ -f "$out/.commit" ] && [ "$(cat "$out/.commit")" = "$commit" ]; then
    exit 0
fi
src=$(mktemp -d "${TMPDIR:-/tmp}/korvane-baseline.XXXXXX")
trap 'rm -rf "$src"' EXIT
echo "web-baseline: building the page of $commit into $out"
git archive "$commit" | tar -x -C "$src"
rm -rf "$out"
emcmake cmake -S "$src" -B "$src/obj" -DKORVANE_WEB_OUTPUT="$out" >/dev/null
cmake --build "$src/obj" -j "$(nproc)" >/dev/null
echo "$commit" >"$out/.commit"
