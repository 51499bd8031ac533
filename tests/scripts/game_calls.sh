#!/usr/bin/env bash
# The game library calls the machine only through the emulated PC: the
# check that make lint runs, run on this build's game library. The check is
# first shown a library that does call the C library's rand and printf, so
# that it is known to refuse one.
#
# Usage: game_calls.sh PATH-TO-KORVANE (its directory is the build directory)
set -u
name=game_calls
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}
exe=${1:?usage: game_calls.sh PATH-TO-KORVANE}
build=$(cd "$(dirname "$exe")" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
check=$src/scripts/check-game-calls.sh
lib=$build/libkorvane_game.a
[ -r "$lib" ] || fail "no $lib"
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

cat >"$work/bad.cpp" <<'CODE'
#include <cstdio>
#include <cstdlib>
int roll() { std::printf("%d\n", 6); return std::rand(); }
CODE
c++ -c -O2 "$work/bad.cpp" -o "$work/bad.o" || fail "cannot compile the bad library"
ar rcs "$work/libbad.a" "$work/bad.o" || fail "cannot archive the bad library"
if bash "$check" "$work/libbad.a" >/dev/null 2>"$work/bad.err"; then
    fail "the check passes a library that calls rand and printf"
fi
grep -q 'rand' "$work/bad.err" || fail "the check does not name rand: $(cat "$work/bad.err")"

bash "$check" "$lib" || fail "the game library calls the C library"
echo "$name: ok"
