#!/usr/bin/env bash
# The terminal host's pictures in a real sixel terminal: xterm as a VT340
# (256 colour registers) under a private Xvfb, 160 x 50. The host must find
# the sixels by itself (the terminal's device attributes), draw the board as
# a picture (the four circles' blue in the screenshot), send the changed
# tiles after a placement and the computer's answer (two more circles'
# worth of blue), and end with status 0 on q.
#
# Usage: term_sixel_xterm.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=$(realpath "${1:?usage: term_sixel_xterm.sh PATH-TO-KORVANE}")
[ -x "$exe" ] || { echo "term_sixel_xterm: FAIL: $1 is not an executable" >&2; exit 1; }
command -v xterm >/dev/null ||
    { echo "term_sixel_xterm: FAIL: xterm is not installed (scripts/install-deps.sh)" >&2; exit 1; }
xvfb_begin term_sixel_xterm
# Debian's Python, which has Debian's PIL (python3-pil).
python=$(command -v /usr/bin/python3 || command -v python3)
log=$XVFB_WORK/term.log

KORVANE_LIMIT=60 korvane_start xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' \
    -xrm 'XTerm*numColorRegisters: 256' -geometry 160x50+0+0 \
    -e sh -c "ASAN_OPTIONS='${ASAN_OPTIONS:-}:detect_leaks=0' $exe --host=term --term-log=$log; echo \$? > $XVFB_WORK/status"

wait_log() {  # wait_log TEXT LIMIT
    local i
    for i in $(seq $(($2 * 10))); do
        grep -qF -- "$1" "$log" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the log never had '$1': $(tail -n 3 "$log" 2>/dev/null)"
}

# The pixels of the window with the circles' blue (blue well above red and green).
blue_pixels() {
    shot "$XVFB_WORK/shot.png"
    "$python" -c '
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
print(sum(1 for r, g, b in image.getdata() if b > r + 40 and b > g + 40))' "$XVFB_WORK/shot.png"
}

# Waits up to LIMIT s for at least N blue pixels; sets BLUE.
wait_blue() {  # wait_blue N LIMIT WHAT
    local deadline=$((SECONDS + $2))
    while :; do
        BLUE=$(blue_pixels)
        [ "$BLUE" -ge "$1" ] && return 0
        [ $SECONDS -ge $deadline ] && fail "$3: $BLUE blue pixels, not $1 (screenshot $XVFB_WORK/shot.png)"
        sleep 0.3
    done
}

wait_log "You go first. It's your turn." 20
head -n 1 "$log" | grep -q "mode sixel" || fail "not drawn in sixels: $(head -n 1 "$log")"
WID=$(timeout 10 xdotool search --sync --class xterm 2>/dev/null | head -n 1)
[ -n "$WID" ] || fail "no xterm window"
timeout 5 xdotool windowfocus --sync "$WID" 2>/dev/null || fail "cannot focus xterm"
# The panels' two bars and four circles; the panels alone are far fewer.
wait_blue 4000 15 "the opening position"
opening=$BLUE

press g  # the cursor is on the computer's circle: refused
wait_log "tone 800 " 10
press Up g  # the cursor moves right (0 and 72, "H"), a legal placement
wait_log "outtext 319 472 1 \"It's your turn\"" 20
wait_blue $((opening + opening / 3)) 15 "two more circles after the placement and the answer"

press q
korvane_wait_exit 10
[ "$(cat "$XVFB_WORK/status" 2>/dev/null)" = 0 ] ||
    fail "korvane ended with status $(cat "$XVFB_WORK/status" 2>/dev/null), not 0"
echo "term_sixel_xterm: ok (blue pixels $opening, then $BLUE)"
