#!/usr/bin/env bash
# Checks that the game library calls none of the C library's machine
# services itself: printing, exiting, the clock, the random generator and
# the heap all go through the emulated PC (whose functions live in namespace
# korvane and so never resolve to the C library's). Reads the undefined
# symbols of the library with nm and fails on any of those names.
#
# Usage: scripts/check-game-calls.sh PATH-TO-libkorvane_game.a
set -euo pipefail
lib=${1:?usage: check-game-calls.sh PATH-TO-libkorvane_game.a}
[ -r "$lib" ] || { echo "check-game-calls: cannot read $lib" >&2; exit 1; }

# What the PC provides, with what a compiler may turn a call into (printf of
# a constant string becomes puts, of one character putchar), and the C++
# heap, which the game does not use either: records come from the PC.
forbidden='printf|vprintf|fprintf|puts|putchar|fputs|fwrite|exit|_exit|abort|rand|srand|time|'
forbidden+='malloc|calloc|realloc|free|getchar|sleep|usleep|_Znwm|_Znam|_ZdlPv|_ZdlPvm|_ZdaPv'
found=$(nm -u --format=posix "$lib" | awk '{ print $1 }' | sed 's/@.*//' |
    grep -Ex "($forbidden)" | sort -u || true)
if [ -n "$found" ]; then
    echo "check-game-calls: the game calls the C library directly:" $found >&2
    exit 1
fi
echo "check-game-calls: the game calls the machine only through the emulated PC"
