#!/usr/bin/env bash
# Benchmark (not a test): the instructions a whole headless demo game
# executes (the computer plays both sides to the end, and a key ends the
# end display), counted by valgrind's callgrind, with the functions that
# take the most of them. The count does not depend on the machine's load.
# Goal: at most 60 M.
#
# Usage: tools/game-cost.sh [PATH-TO-KORVANE]   (default: build/korvane)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../build/korvane}
[ -x "$exe" ] || { echo "game-cost: $exe is not an executable (build first, or pass its path)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "game-cost: valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' "wait 2100" "key +" "wait 600000" "key x" >"$work/demo.script"
status=0
valgrind --tool=callgrind --callgrind-out-file="$work/out" "$exe" --host=headless --frozen-time \
    --no-mouse --script="$work/demo.script" >/dev/null 2>"$work/log" || status=$?
# A finished game ends with status 1.
[ "$status" -eq 1 ] || { cat "$work/log" >&2; echo "game-cost: the game ended with status $status" >&2; exit 1; }
total=$(sed -n 's/^==[0-9]*== Collected : //p' "$work/log")
echo "a headless demo game: $(awk -v n="$total" 'BEGIN { printf "%.1f", n / 1e6 }') M instructions (goal: at most 60 M)"
echo "  $("$exe" --version), $(valgrind --version)"
echo "the functions that take the most (own instructions):"
callgrind_annotate "$work/out" 2>/dev/null | awk '/file:function/ { on = 1; getline; next } on && NF && n < 8 { print; n++ }' |
    sed -E -e 's/\(anonymous namespace\)/{anonymous}/g' -e 's/^ *([0-9,]+) \( *([0-9.]+%)\) +[^:]*:([^([ ]*).*$/  \1  \2  \3/'
