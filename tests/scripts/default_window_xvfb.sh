#!/usr/bin/env bash
# The window's default size on desktops of three sizes (a virtual X server
# each, side by side): the largest 4:3 size within 90 % of the screen, a
# whole multiple of 640 x 480 when one is near; the board fills it (the
# cursor's blue found where cell 1 lies at that size); --scale still asks
# for a whole multiple whatever the desktop.
#
# Usage: default_window_xvfb.sh PATH-TO-KORVANE [SCREEN WANT]
set -u
exe=${1:?usage: default_window_xvfb.sh PATH-TO-KORVANE}
if [ $# -lt 3 ]; then
    # One run of this script per screen, side by side.
    pids=()
    for screen in "1280x1024 1152x864" "1920x1080 1280x960" "800x600 720x540"; do
        read -r size want <<<"$screen"
        bash "$0" "$exe" "$size" "$want" &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    [ "$status" -eq 0 ] && echo "default_window_xvfb: ok"
    exit "$status"
fi

size=$2
want=$3
export XVFB_SCREEN=${size}x24
source "$(dirname "$0")/lib/xvfb.sh"
[ -x "$exe" ] || { echo "default_window_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin "default_window_xvfb $size"
export SDL_AUDIODRIVER=dummy

korvane_start "$exe"
window_wait 20
read -r w h <<<"$(window_size)"
[ "${w}x${h}" = "$want" ] || fail "the default window on a $size screen is ${w}x${h}, not $want"
# Cell 1's centre, (20, 240) of 640 x 480, and the cursor's blue at (54, 239).
point $((20 * w / 640)) $((240 * h / 480))
y=$((239 * h / 480))
expect_pixels 15 "the board filling the ${w}x${h} window" \
    "$((50 * w / 640))-$((58 * w / 640)) $y 0000AA"
press q
korvane_wait_exit 10

korvane_start "$exe" --scale=1
window_wait 20
read -r w h <<<"$(window_size)"
[ "${w}x${h}" = "640x480" ] || fail "--scale=1 on a $size screen is ${w}x${h}, not 640x480"
press q
korvane_wait_exit 10
