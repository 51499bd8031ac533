#!/usr/bin/env bash
# `make play` for a newcomer: it installs the packages playing needs and
# none of the tests' (the two sets of scripts/install-deps.sh), builds the
# executable alone, and a game that ends as the game ends (status 0 or 1)
# is no error for make, while every other status still is. Makefile and
# install script are looked at as make and the script see them (dry run,
# package list); the status mapping with programs ending each way and with
# a whole demo game on the headless host.
#
# Usage: make_play.sh PATH-TO-KORVANE
set -u
exe=${1:?usage: make_play.sh PATH-TO-KORVANE}
src=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
fail() {
    echo "make_play: FAIL: $*" >&2
    failures=$((failures + 1))
}
[ -x "$exe" ] || { fail "$exe is not an executable"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-make_play.XXXXXX") || { fail "no work directory"; exit 1; }
trap 'rm -rf "$work"' EXIT

# The package sets.
play_set=$("$src/scripts/install-deps.sh" --list play) || fail "no play set"
all_set=$("$src/scripts/install-deps.sh" --list all) || fail "no whole set"
for p in g++ cmake make pkg-config libsdl2-dev libpng-dev libchafa-dev zlib1g-dev; do
    grep -qx -- "$p" <<<"$play_set" || fail "playing needs $p, which the play set lacks"
done
for p in googletest libgtest-dev xvfb xdotool imagemagick tmux xterm kitty lintian appstream clang \
    clang-format valgrind; do
    grep -qx -- "$p" <<<"$play_set" && fail "the play set installs $p, which only the tests need"
    grep -qx -- "$p" <<<"$all_set" || fail "the whole set lacks $p"
done
while read -r p; do
    grep -qx -- "$p" <<<"$all_set" || fail "the whole set lacks the play set's $p"
done <<<"$play_set"

# What make does for each target, without doing it.
dry() { make -s -n -C "$src" "$@" 2>&1; }
play=$(dry play BUILD="$work/build")
grep -q "install-deps.sh play" <<<"$play" || fail "make play does not install the play set: $play"
grep -q "install-deps.sh all" <<<"$play" && fail "make play installs the tests' packages: $play"
grep -q -- "--build $work/build .*--target korvane" <<<"$play" ||
    fail "make play does not build the executable alone: $play"
grep -qE -- "--build $work/build( -j [0-9]+)?$" <<<"$play" && fail "make play builds everything: $play"
grep -q "scripts/play.sh $work/build/korvane" <<<"$play" || fail "make play does not run the game through play.sh: $play"
test_run=$(dry test BUILD="$work/build")
grep -q "install-deps.sh all" <<<"$test_run" || fail "make test does not install the whole set: $test_run"

# The statuses: programs that end with each, then a whole game played to its end.
for status in 0 1 2 3 64 74 124 130; do
    printf '#!/bin/sh\nexit %s\n' "$status" >"$work/ends"
    chmod +x "$work/ends"
    "$src/scripts/play.sh" "$work/ends"
    got=$?
    want=$status
    [ "$status" -le 1 ] && want=0
    [ "$got" -eq "$want" ] || fail "a program ending with $status: play.sh ends with $got, not $want"
done
printf '%s\n' "wait 2100" "key +" "wait 600000" "key x" >"$work/demo.script"
"$src/scripts/play.sh" "$exe" --host=headless --frozen-time --no-mouse --script="$work/demo.script" \
    --trace="$work/demo.trace" >"$work/demo.out" 2>&1
got=$?
grep -q "^[0-9]* exit 1$" "$work/demo.trace" || fail "the demo game did not end with status 1"
[ "$got" -eq 0 ] || fail "a finished game: play.sh ends with $got, not 0"

[ "$failures" -eq 0 ] && echo "make_play: ok"
[ "$failures" -eq 0 ]
