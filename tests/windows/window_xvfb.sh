#!/usr/bin/env bash
# The Windows program's window under Wine on a private Xvfb: it opens at
# 640 x 480 with --scale=1 and shows the board; a click and keys typed with
# xdotool play moves, and each position, the computer's answer included, is
# exactly the picture the native headless host draws for the same input;
# the banner goes to standard output as on Linux; `q` ends it with status 0.
# (The journal is tested in resume_xvfb.sh, which keeps the games alone.)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../scripts/lib/xvfb.sh"
xvfb_begin window_xvfb
own_wine_prefix "$XVFB_WORK"

click_cell_8=("key 2" "wait 100" "mouse 376 96" "wait 100" "press left" "wait 150" "release left")
headless_picture "$KORVANE_EXE_NATIVE" first "${click_cell_8[@]}"
headless_picture "$KORVANE_EXE_NATIVE" second "${click_cell_8[@]}" "wait 500" "key h" "wait 100" "key g"

KORVANE_LIMIT=120 korvane_start "$WINE" "$KORVANE_EXE_WINDOWS" --scale=1 --no-journal
expect_board
read -r w h <<<"$(window_size)"
[ "$w $h" = "640 480" ] || fail "a --scale=1 window is ${w}x${h}, not 640x480"

press 2
point 376 231
expect_pixels 5 "the cursor on cell 8" "376 239 0000AA"
timeout 5 xdotool mousedown 1 && sleep 0.15 && timeout 5 xdotool mouseup 1 || fail "cannot click"
expect_picture 15 "after the click on cell 8 and the computer's answer" "$XVFB_WORK/first.png"
press h g
expect_picture 15 "after h g and the computer's answer" "$XVFB_WORK/second.png"

press q
korvane_wait_exit 20
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after the quit key, not 0"
[ "$(cat "$XVFB_WORK/korvane.out")" = "$(printf '\nKORVANE Version 0.93\nType ? during game for help....')" ] ||
    fail "standard output: $(od -c "$XVFB_WORK/korvane.out" | head -n 5)"
[ -s "$XVFB_WORK/korvane.err" ] && fail "standard error: $(cat "$XVFB_WORK/korvane.err")"
echo "window_xvfb: ok"
