#!/usr/bin/env bash
# The terminal host's pictures in real terminals under a private Xvfb, at
# 160 x 50: xterm as a VT340 (256 colour registers), which has sixels, and
# kitty, which has its graphics protocol. In each, the host must find the
# mode by itself (from the terminal's answers), draw the board as a picture
# (the four circles' blue in a screenshot), send the changed tiles after a
# placement and the computer's answer (two more circles' worth of blue), and
# end with status 0 on q.
#
# Usage: term_pictures_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=$(realpath "${1:?usage: term_pictures_xvfb.sh PATH-TO-KORVANE}")
[ -x "$exe" ] || { echo "term_pictures_xvfb: FAIL: $1 is not an executable" >&2; exit 1; }
for terminal in xterm kitty; do
    command -v $terminal >/dev/null ||
        { echo "term_pictures_xvfb: FAIL: $terminal is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
xvfb_begin term_pictures_xvfb
# Debian's Python, which has Debian's PIL (python3-pil).
python=$(command -v /usr/bin/python3 || command -v python3)
# kitty draws with OpenGL: Mesa's software renderer under Xvfb.
export LIBGL_ALWAYS_SOFTWARE=1

wait_log() {  # wait_log TEXT LIMIT
    local i
    for i in $(seq $(($2 * 10))); do
        grep -qF -- "$1" "$log" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$name: the log never had '$1': $(tail -n 3 "$log" 2>/dev/null)"
}

# The pixels of the terminal's window with the circles' blue (blue well
# above red and green).
blue_pixels() {
    shot "$XVFB_WORK/$name.png"
    "$python" -c '
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
print(sum(1 for r, g, b in image.getdata() if b > r + 40 and b > g + 40))' "$XVFB_WORK/$name.png"
}

# Waits up to LIMIT s for at least N blue pixels; sets BLUE.
wait_blue() {  # wait_blue N LIMIT WHAT
    local deadline=$((SECONDS + $2))
    while :; do
        BLUE=$(blue_pixels)
        [ "$BLUE" -ge "$1" ] && return 0
        [ $SECONDS -ge $deadline ] &&
            fail "$name: $3: $BLUE blue pixels, not $1 (screenshot $XVFB_WORK/$name.png)"
        sleep 0.3
    done
}

# play NAME MODE CLASS TERMINAL-COMMAND...: the game in that terminal, whose
# window has X class CLASS, must be drawn in MODE.
play() {
    name=$1
    local mode=$2 class=$3
    shift 3
    log=$XVFB_WORK/$name.log
    local game="ASAN_OPTIONS='${ASAN_OPTIONS:-}:detect_leaks=0' $exe --host=term --term-log=$log"
    KORVANE_LIMIT=60 korvane_start "$@" sh -c "$game; echo \$? > $XVFB_WORK/$name.status"

    wait_log "You go first. It's your turn." 30
    head -n 1 "$log" | grep -q "mode $mode" || fail "$name: not drawn in $mode: $(head -n 1 "$log")"
    WID=$(timeout 10 xdotool search --sync --class "$class" 2>/dev/null | head -n 1)
    [ -n "$WID" ] || fail "$name: no $class window"
    timeout 5 xdotool windowfocus --sync "$WID" 2>/dev/null || fail "$name: cannot focus $class"
    # The panels' two bars and four circles; the panels alone are far fewer.
    wait_blue 4000 15 "the opening position"
    local opening=$BLUE

    press g  # the cursor is on the computer's circle: refused
    wait_log "tone 800 " 10
    press Up g  # the cursor moves right (0 and 72, "H"), a legal placement
    wait_log "outtext 319 472 1 \"It's your turn\"" 20
    wait_blue $((opening + opening / 3)) 15 "two more circles after the placement and the answer"

    press q
    korvane_wait_exit 10
    [ "$(cat "$XVFB_WORK/$name.status" 2>/dev/null)" = 0 ] ||
        fail "$name: korvane ended with status $(cat "$XVFB_WORK/$name.status" 2>/dev/null), not 0"
    echo "term_pictures_xvfb: $name ok (blue pixels $opening, then $BLUE)"
}

play xterm sixel xterm xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' \
    -xrm 'XTerm*numColorRegisters: 256' -geometry 160x50+0+0 -e
play kitty kitty kitty kitty --config NONE -o initial_window_width=160c \
    -o initial_window_height=50c -o remember_window_size=no -o font_size=8
echo "term_pictures_xvfb: ok"
