#!/usr/bin/env bash
# A flood of keys in the real window (Xvfb): 2000 `g` on the opening cursor
# cell, typed in bursts while the game refuses each one it takes with a
# tone. As in the PC's own keyboard buffer, at most 15 keys wait for the
# game and the rest are dropped, so the game takes new keys again within
# seconds and quits on `q`. The run was recorded: the recording holds
# exactly the keys the game took (one refusal each), and replays headless to
# the same run.
#
# Usage: flood_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: flood_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "flood_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin flood_xvfb

export SDL_AUDIODRIVER=dummy
rec=$XVFB_WORK/flood.rec
korvane_start "$exe" --scale=1 --record="$rec" --trace="$XVFB_WORK/window.trace"
expect_board

burst=$(printf 'g%.0s' $(seq 100))
for _ in $(seq 20); do
    timeout 10 xdotool type --delay 1 "$burst" || fail "xdotool could not type"
done

# Without a bound the game would be refusing placements for minutes; with
# one it takes `q` some seconds after the flood (20 s leaves a wide margin).
for _ in $(seq 40); do
    kill -0 "$KORVANE_PID" 2>/dev/null || break
    timeout 5 xdotool key q 2>/dev/null
    sleep 0.5
done
kill -0 "$KORVANE_PID" 2>/dev/null && fail "the game did not take q within 20 s of the flood"
korvane_wait_exit 5
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after q, not 0"

taken=$(grep -c '^key g$' "$rec")
refused=$(grep -c ' tone 800 ' "$XVFB_WORK/window.trace")
[ "$taken" -ge 15 ] && [ "$taken" -lt 400 ] ||
    fail "the recording holds $taken of the 2000 keys, not some dozens"
[ "$refused" = "$taken" ] || fail "$refused placements refused, but $taken keys recorded"

"$exe" --host=headless --script="$rec" --trace="$XVFB_WORK/replay.trace" \
    >"$XVFB_WORK/replay.out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the replay ended with status $status: $(head -n 3 "$XVFB_WORK/replay.out")"
events() { cut -d' ' -f2- "$1"; }
diff <(events "$XVFB_WORK/window.trace") <(events "$XVFB_WORK/replay.trace") >"$XVFB_WORK/diff" ||
    fail "the replay's trace differs from the window's: $(head -n 10 "$XVFB_WORK/diff")"
echo "flood_xvfb: ok"
