#!/usr/bin/env bash
# A game played in the real window at level 4 with the mouse and the keys,
# recorded with --record, replays on the headless host with nothing but
# --script to exactly the same run: the same trace events in the same order,
# the same final screen pixel for pixel (the board, the window closed during
# the demo) and the same exit status. The recording starts with the settings
# the run had, and sets the calendar again where the real one ran ahead of
# the virtual clock (the computer reseeds from it before every decision).
#
# Usage: record_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: record_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "record_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin record_xvfb

export SDL_AUDIODRIVER=dummy
rec=$XVFB_WORK/game.rec
korvane_start "$exe" --scale=1 --record="$rec" --trace="$XVFB_WORK/window.trace" \
    --screenshot="$XVFB_WORK/window.png"
expect_board

# Waiting for the player, the game polls, and each poll moves the virtual
# clock by a millisecond while the window sleeps ten: by the first decision
# the real calendar has run ahead of a virtual one by more than a second.
sleep 1.5
# A click on cell 8 (it encloses cell 7); the computer answers at level 4.
# The driver is given the middle of cell 8's bands, (395, 96).
point 376 231
expect_pixels 5 "the cursor on cell 8" "376 239 0000AA"
timeout 5 xdotool mousedown 1 && sleep 0.15 && timeout 5 xdotool mouseup 1 || fail "cannot click"
expect_pixels 10 "the player's circle on cell 8" "358-368 239 0000AA"
# Levels, cursor keys and a placement wherever the cursor then stands.
press 3 4 t y h g
sleep 1
# The demo plays both sides; the pointer moves meanwhile, each time after
# another of its moves; then the window is closed in the middle of the game.
decisions() { grep -c '"PC'"'"'s turn..."' "$XVFB_WORK/window.trace"; }
after_decisions() {  # after_decisions N: waits until the computer has decided N times
    local i
    for i in $(seq 600); do
        [ "$(decisions)" -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "the computer decided only $(decisions) times, not $1"
}
before=$(decisions)  # the answer to the click at least, if still to come
[ "$before" -ge 1 ] || before=1
press plus
point 300 120
after_decisions $((before + 1))
point 500 300
after_decisions $((before + 2))
close_window
korvane_wait_exit 20
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after the window was closed, not 0"

# The script's first lines: what the replay needs besides the input.
head -n 5 "$rec" | tail -n 4 >"$XVFB_WORK/settings"
grep -qx "version $("$exe" --version | cut -d' ' -f2)" "$XVFB_WORK/settings" ||
    fail "the recording does not say its version"
grep -qx 'adapter vga' "$XVFB_WORK/settings" || fail "the recording does not say adapter vga"
grep -qx 'mouse-driver on' "$XVFB_WORK/settings" || fail "the recording does not say mouse-driver on"
grep -qx 'calendar [0-9]*' "$XVFB_WORK/settings" || fail "the recording does not set the calendar first"
calendars=$(grep -c '^calendar ' "$rec")
[ "$calendars" -ge 2 ] || fail "the calendar was set only at the start ($calendars lines)"
for line in 'mouse 395 96' 'press left' 'release left' 'key 3' 'key +' 'close'; do
    grep -qx "$line" "$rec" || fail "the recording has no line '$line'"
done

"$exe" --host=headless --script="$rec" --trace="$XVFB_WORK/replay.trace" \
    --screenshot="$XVFB_WORK/replay.png" >"$XVFB_WORK/replay.out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the replay ended with status $status, not 0: $(cat "$XVFB_WORK/replay.out")"
events() { cut -d' ' -f2- "$1"; }
if ! diff <(events "$XVFB_WORK/window.trace") <(events "$XVFB_WORK/replay.trace") >"$XVFB_WORK/diff"; then
    fail "the replay's trace differs from the window's: $(head -n 20 "$XVFB_WORK/diff")"
fi
[ "$(compare -metric AE "$XVFB_WORK/window.png" "$XVFB_WORK/replay.png" null: 2>&1)" = "0" ] ||
    fail "the replay's final screen differs from the window's"
decisions=$(grep -c '"PC'"'"'s turn..."' "$XVFB_WORK/window.trace")
[ "$decisions" -ge 3 ] || fail "only $decisions computer moves were recorded"
echo "record_xvfb: ok ($(wc -l <"$XVFB_WORK/window.trace") trace lines, $decisions computer moves," \
    "$calendars calendar settings)"
