#!/usr/bin/env bash
# The real window started with standard output closed: the help screen's
# text, meant for the terminal, must not go into whatever the program opened
# next (the connection to the X server). `?`, a key back to the board, then
# `q` ends the program with status 0, as always.
#
# Usage: closedout_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: closedout_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "closedout_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin closedout_xvfb
export SDL_AUDIODRIVER=dummy

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout -k 5 60 "$exe" --scale=1 >&- 2>"$XVFB_WORK/korvane.err" &
KORVANE_PID=$!
expect_board "29-33 239 FFFFFF"
press question
sleep 1
press x
# Back on the board (the cursor shows again once the pointer moves).
expect_pixels 10 "the board again after the help screen" "29-33 239 FFFFFF" "320 20 000000"
press q
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after q, not 0"
echo "closedout_xvfb: ok"
