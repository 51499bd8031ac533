#!/usr/bin/env bash
# Runs the game for `make play`: a game that ends as the game ends (status
# 0 after the quit key or a fatal error, 1 after a finished game) is no
# error; any other status (a usage error, a lost display, a signal) is the
# script's own.
#
# Usage: scripts/play.sh KORVANE [OPTION...]
exe=${1:?usage: play.sh KORVANE [OPTION...]}
shift
"$exe" "$@"
status=$?
[ "$status" -le 1 ] && exit 0
exit "$status"
