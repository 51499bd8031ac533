#!/usr/bin/env bash
# --text-in-window, as the desktop menu starts the game: the window opens at
# once and shows the text page (the banner and the start-up dots, or an
# error that ends the program before graphics), and after the program has
# ended the last page stays until a key is pressed or the window is closed.
# Everything is printed on standard output as well.
#
# Usage: text_window_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: text_window_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "text_window_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin text_window_xvfb
export SDL_AUDIODRIVER=dummy

# Whether the top quarter of the last screenshot, where the text page has
# its banner, shows anything; and the board's cursor dot on cell 1.
text_shown() { [ "$(convert "$XVFB_WORK/shot.png" -crop 640x120+0+0 +repage -format '%[max]' info:)" != 0 ]; }
wait_for() {  # wait_for LIMIT WHAT COMMAND...
    local limit=$1 what=$2 deadline=$((SECONDS + $1))
    shift 2
    until shot "$XVFB_WORK/shot.png" && "$@"; do
        [ $SECONDS -ge $deadline ] && fail "$what within $limit s"
        sleep 0.2
    done
}
printed() { grep -q "$1" "$XVFB_WORK/korvane.out"; }

# No adapter: graphics never starts, and the whole run is the text page.
korvane_start "$exe" --scale=1 --text-in-window --adapter=none
window_wait 20
error_shown() { printed 'The error number was 304' && text_shown; }
wait_for 10 "the error in the window and on standard output" error_shown
kill -0 "$KORVANE_PID" 2>/dev/null || fail "the program did not wait with its last page shown"
press x
korvane_wait_exit 5
[ "$KORVANE_STATUS" -eq 2 ] || fail "exit status $KORVANE_STATUS after the graphics error, not 2"

# A game: the board, then `q`. The mode set back from graphics cleared the
# banner: a page with nothing to read is not held, and the window goes.
korvane_start "$exe" --scale=1 --text-in-window
expect_board
press q
korvane_wait_exit 5
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after q, not 0"
printed 'KORVANE Version 0.93' || fail "the banner was not printed on standard output"

# Quit from the help page: the page the game left is cleared as well.
korvane_start "$exe" --scale=1 --text-in-window
expect_board
press question
wait_for 5 "the help page" text_shown
press x q
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after the help page and q, not 0"
echo "text_window_xvfb: ok"
