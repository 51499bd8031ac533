#!/usr/bin/env bash
# The real window under a virtual X server: korvane opens its window titled
# KORVANE after the start-up banner and shows the board; a key moves the
# cursor; the picture stays in a 4:3 area with black bars when the window is
# widened; the pointer moves the cursor to the cell under it and a click
# places a circle; `q` ends the program with status 0.
#
# Usage: window_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: window_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "window_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin window_xvfb

# No sound card here; the speaker runs silently.
export SDL_AUDIODRIVER=dummy
korvane_start "$exe" --scale=1
window_wait 20
park_pointer_on_cell_1

read -r w h <<<"$(window_size)"
[ "$w $h" = "640 480" ] || fail "a --scale=1 window is ${w}x${h}, not 640x480"

# The VGA board at one window pixel per screen pixel: the cursor dot (colour
# 1) on cell 1 at the left end of the middle row, its white ring, and the
# black background.
BLUE=0000AA WHITE=FFFFFF BLACK=000000
expect_pixels 15 "the board with the cursor on cell 1" \
    "54 239 $BLUE" "29-33 239 $WHITE" "320 20 $BLACK" "54 225 $BLACK"

# `h` moves the cursor right, to cell 2.
press h
expect_pixels 5 "the cursor on cell 2 after h" "100 239 $BLUE" "54 239 $BLACK"

# Widened to 800 x 480 the picture keeps its 640 x 480 area in the middle
# with 80-pixel black bars at either side.
timeout 5 xdotool windowsize --sync "$WID" 800 480 2>/dev/null ||
    timeout 5 xdotool windowsize "$WID" 800 480 || fail "cannot resize the window"
expect_pixels 5 "the board between black bars in an 800x480 window" \
    "180 239 $BLUE" "109-113 239 $WHITE" "100 239 $BLACK" "79 100 $BLACK"

# The pointer over cell 3: window x 210 is x 130 of the picture, driver
# column 130 of 640, in the middle row's third column.
point 210 231
expect_pixels 5 "the cursor following the pointer to cell 3" "226 239 $BLUE" "180 239 $BLACK"

# A click on cell 8 (picture x 376; driver column 390, the eighth of the
# middle row) places the player's circle there: it encloses cell 7 against
# cell 6. The cell fills with the player's hatch in colour 1 around the dot.
point 470 231
expect_pixels 5 "the cursor on cell 8" "456 239 $BLUE"
timeout 5 xdotool mousedown 1 && sleep 0.15 && timeout 5 xdotool mouseup 1 || fail "cannot click"
expect_pixels 5 "the player's circle on cell 8 after a click" "438-448 239 $BLUE"

press q
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after q, not 0"
timeout 2 xdotool search --name '^KORVANE$' >/dev/null 2>&1 && fail "the window is still there"
echo "window_xvfb: ok"
