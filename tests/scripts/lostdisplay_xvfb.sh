#!/usr/bin/env bash
# The display lost under a running game in the real window: the window
# destroyed by another client, the connection cut by the window manager's
# kill, the X server itself gone. Each ends the run with the status of a
# fatal error, 2 (not 1, a finished game's), and one line on standard error
# naming the display.
#
# Usage: lostdisplay_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: lostdisplay_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "lostdisplay_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin lostdisplay_xvfb
export SDL_AUDIODRIVER=dummy

# Starts the game and waits for the board with the cursor on cell 1.
board_up() {
    # A lost display leaves the game unfinished: none is kept here.
    korvane_start "$exe" --scale=1 --no-journal
    expect_board "29-33 239 FFFFFF"
}

# Waits for the end and checks its status and its one line on stderr.
ended_with() {
    local what=$1 line=$2
    korvane_wait_exit 10
    [ "$KORVANE_STATUS" -eq 2 ] || fail "$what: exit status $KORVANE_STATUS, not 2"
    [ "$(cat "$XVFB_WORK/korvane.err")" = "$line" ] ||
        fail "$what: stderr is not '$line': $(head -n 3 "$XVFB_WORK/korvane.err")"
}

board_up
timeout 5 xdotool windowclose "$WID" || fail "cannot destroy the window"
ended_with "the window destroyed" "korvane: the window on the X display $DISPLAY was destroyed"

board_up
timeout 5 xdotool windowkill "$WID" || fail "cannot kill the window's client"
ended_with "the client killed" "korvane: the connection to the X display $DISPLAY was broken"

# Last, as it takes the server with it.
board_up
kill "$XVFB_PID"
ended_with "the X server gone" "korvane: the connection to the X display $DISPLAY was broken"
echo "lostdisplay_xvfb: ok"
