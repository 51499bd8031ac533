#!/usr/bin/env bash
# The pointer over every cell in the real window: on each adapter, at 640 x
# 480 and widened to 1000 x 600 (black bars, a picture scaled by 1.25), the
# pointer is put on the drawn centre of each of the 88 cells in turn. The
# recording holds what the mouse driver was given: each position must be
# one that the game's bands turn into that very cell. Replayed headless, the
# run ends as the window's did, with the cursor on the last cell pointed at.
#
# Usage: pointer_cells_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"
source "$(dirname "$0")/lib/board_cells.sh"

exe=${1:?usage: pointer_cells_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "pointer_cells_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin pointer_cells_xvfb
export SDL_AUDIODRIVER=dummy

# The xdotool moves, one per cell, onto the centres of CELLS (board_cells's
# output) shown in a picture area X Y W H of the window.
moves() {
    local ax=$1 ay=$2 aw=$3 ah=$4
    awk -v ax="$ax" -v ay="$ay" -v aw="$aw" -v ah="$ah" -v wid="$WID" '
        NR == 1 { w = $1; h = $2; next }
        { printf "mousemove --window %s %d %d\n", wid, ax + int($2 * aw / w), ay + int($3 * ah / h) }
    ' "$XVFB_WORK/cells"
}

# Starts a game recorded into WORK/NAME.rec (with more OPTIONS) and waits
# for its board.
start_game() {
    local name=$1
    shift
    korvane_start "$exe" --scale=1 --no-journal --record="$XVFB_WORK/$name.rec" \
        --trace="$XVFB_WORK/$name.trace" "$@"
    window_wait 20
    local i
    for i in $(seq 150); do
        grep -q "You go first" "$XVFB_WORK/$name.trace" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$name: the board never came"
}

expected=$(for pass in 1 2; do seq 88; done)
for adapter in vga ega herc; do
    board_cells "$adapter" >"$XVFB_WORK/cells"
    rec=$XVFB_WORK/$adapter.rec
    start_game "$adapter" --adapter="$adapter" --screenshot="$XVFB_WORK/$adapter.png"

    # 640 x 480: the picture fills the window.
    # shellcheck disable=SC2046
    timeout 20 xdotool $(moves 0 0 640 480) || fail "$adapter: cannot move the pointer"
    # 1000 x 600: the picture's 800 x 600 area between 100-pixel bars.
    timeout 5 xdotool windowsize --sync "$WID" 1000 600 2>/dev/null ||
        timeout 5 xdotool windowsize "$WID" 1000 600 || fail "$adapter: cannot resize the window"
    read -r w h <<<"$(window_size)"
    [ "$w $h" = "1000 600" ] || fail "$adapter: the window is ${w}x${h}, not 1000x600"
    # shellcheck disable=SC2046
    timeout 20 xdotool $(moves 100 0 800 600) || fail "$adapter: cannot move the pointer"
    # Closed, the run keeps the board as its final screen.
    close_window
    korvane_wait_exit 10
    [ "$KORVANE_STATUS" -eq 0 ] || fail "$adapter: exit status $KORVANE_STATUS, not 0"

    # Every centre, at both sizes, selected its own cell (the pointer may
    # have been over the window before the first one).
    selected=$(recorded_cells "$rec" | tail -n 176)
    if [ "$selected" != "$expected" ]; then
        paste <(echo "$expected") <(echo "$selected") | awk '$1 != $2 { print "    centre of cell " $1 " selected " $2 }' |
            head -n 20 >&2
        fail "$adapter: the pointer on a cell's centre selected another cell"
    fi

    "$exe" --host=headless --script="$rec" --screenshot="$XVFB_WORK/$adapter-replay.png" \
        >/dev/null 2>&1 || fail "$adapter: the recording does not replay"
    [ "$(compare -metric AE "$XVFB_WORK/$adapter.png" "$XVFB_WORK/$adapter-replay.png" null: 2>&1)" = 0 ] ||
        fail "$adapter: the replay's final screen differs from the window's"
    # The cursor's dot stands on cell 88 (an empty cell: a solid dot), no
    # longer on cell 1.
    read -r x88 y88 < <(awk '$1 == 88 { print $2, $3 }' "$XVFB_WORK/cells")
    read -r x1 y1 < <(awk '$1 == 1 { print $2, $3 }' "$XVFB_WORK/cells")
    [ "$(pixel "$XVFB_WORK/$adapter.png" "$x88" "$y88")" != 000000 ] ||
        fail "$adapter: no cursor on cell 88 at the end"
    [ "$(pixel "$XVFB_WORK/$adapter.png" "$x1" "$y1")" = 000000 ] ||
        fail "$adapter: the cursor is still on cell 1"
    echo "pointer_cells_xvfb: $adapter: the 88 centres selected their own cells at 640x480 and 1000x600"
done
# --mouse-mapping=linear keeps the PC's mapping: the driver is given the
# picture's position scaled onto its 640 x 200 range, whatever is drawn there.
board_cells vga >"$XVFB_WORK/cells"
start_game linear --mouse-mapping=linear
# shellcheck disable=SC2046
timeout 20 xdotool $(moves 0 0 640 480) || fail "linear: cannot move the pointer"
close_window
korvane_wait_exit 10
linear=$(awk 'NR > 1 { printf "mouse %d %d\n", $2, int($3 * 200 / 480) }' "$XVFB_WORK/cells")
[ "$(grep '^mouse ' "$XVFB_WORK/linear.rec" | tail -n 88)" = "$linear" ] ||
    fail "--mouse-mapping=linear did not give the driver the linear positions"
echo "pointer_cells_xvfb: ok"
