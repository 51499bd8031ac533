# The two moves the window tests play, at level 2 (which answers the same
# position the same way every time): a click on cell 8, which encloses
# cell 7, then `h` `g`, which take the cursor from the computer's cell 25 to
# cell 27 and place there, enclosing cell 25. Each position, the computer's
# answer included, must be exactly the picture the headless host draws for
# the same input.
#
# Use: source after xvfb.sh. `two_moves_drawn EXE` draws the reference
# pictures with the native executable EXE; `two_moves_played LIMIT`, once
# the program's window is up at --scale=1, checks its size, plays the
# moves and waits up to LIMIT s for each picture.

# The headless host's input: the pointer parked on cell 1 (driver 20, 100),
# level 2, a click on cell 8 (driver 376, 96: a 640 x 480 window maps y 231
# to 96), then `h` `g`.
two_moves_drawn() {
    local click_cell_8=("key 2" "wait 100" "mouse 376 96" "wait 100" "press left" "wait 150" "release left")
    headless_picture "$1" first "${click_cell_8[@]}"
    headless_picture "$1" second "${click_cell_8[@]}" "wait 500" "key h" "wait 100" "key g"
    cmp -s "$XVFB_WORK/first.png" "$XVFB_WORK/second.png" &&
        fail "the two reference positions are the same picture"
}

two_moves_played() {
    local limit=$1 w h
    expect_board
    read -r w h <<<"$(window_size)"
    [ "$w $h" = "640 480" ] || fail "a --scale=1 window is ${w}x${h}, not 640x480"
    press 2
    point 376 231
    expect_pixels 5 "the cursor on cell 8" "376 239 0000AA"
    timeout 5 xdotool mousedown 1 && sleep 0.15 && timeout 5 xdotool mouseup 1 || fail "cannot click"
    expect_picture "$limit" "after the click on cell 8 and the computer's answer" "$XVFB_WORK/first.png"
    press h g
    expect_picture "$limit" "after h g and the computer's answer" "$XVFB_WORK/second.png"
}
