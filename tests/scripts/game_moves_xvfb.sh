#!/usr/bin/env bash
# Moves in the real window, played with the mouse and the keyboard through
# xdotool and checked from screenshots: at level 2 (which plays the same
# answer to the same position every time) a click on cell 8 and then `h` `g`
# on cell 27; each position, the computer's answer included, must be exactly
# the picture the headless host draws for the same input.
# (game_end_xvfb.sh plays a game to its end beside it.)
#
# Usage: game_moves_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: game_moves_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "game_moves_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin game_moves_xvfb

# The headless host draws the reference pictures from the same input: the
# pointer parked on cell 1 (driver 20, 100), level 2, a click on cell 8
# (driver 376, 96: a 640 x 480 window maps y 231 to 96), then `h` `g`.
click_cell_8=("key 2" "wait 100" "mouse 376 96" "wait 100" "press left" "wait 150" "release left")
headless_picture "$exe" first "${click_cell_8[@]}"
headless_picture "$exe" second "${click_cell_8[@]}" "wait 500" "key h" "wait 100" "key g"
[ "$(cmp -s "$XVFB_WORK/first.png" "$XVFB_WORK/second.png"; echo $?)" -ne 0 ] ||
    fail "the two reference positions are the same picture"

export SDL_AUDIODRIVER=dummy
KORVANE_LIMIT=120 korvane_start "$exe" --scale=1
expect_board
read -r w h <<<"$(window_size)"
[ "$w $h" = "640 480" ] || fail "a --scale=1 window is ${w}x${h}, not 640x480"

# Level 2, then a click on cell 8: it encloses cell 7, and the computer answers.
press 2
point 376 231
expect_pixels 5 "the cursor on cell 8" "376 239 0000AA"
timeout 5 xdotool mousedown 1 && sleep 0.15 && timeout 5 xdotool mouseup 1 || fail "cannot click"
expect_picture 10 "after the click on cell 8 and the computer's answer" "$XVFB_WORK/first.png"

# The keyboard: the cursor stands on the computer's cell 25; `h` takes it to
# cell 27 and `g` places there, enclosing cell 25.
press h g
expect_picture 10 "after h g and the computer's answer" "$XVFB_WORK/second.png"

press q
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after the quit key, not 0"
echo "game_moves_xvfb: ok"
