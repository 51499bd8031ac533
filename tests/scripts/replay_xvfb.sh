#!/usr/bin/env bash
# --replay shows a recorded game in the real window: the same run as the
# headless host replays (trace events, final screen pixel for pixel, exit
# status), at the pace of the recording (each batch of input no earlier
# than it came); at the end of a recording that stops in the middle of a
# game the window waits for the viewer and says so; a key pressed in the
# window ends the replay at once with status 0. The recording is a game once played in the window at level 4
# (fixtures/recorded-game.rec), which also keeps recordings readable.
#
# Usage: replay_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: replay_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "replay_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
rec=$(cd "$(dirname "$0")" && pwd)/fixtures/recorded-game.rec
xvfb_begin replay_xvfb

"$exe" --host=headless --script="$rec" --trace="$XVFB_WORK/headless.trace" \
    --screenshot="$XVFB_WORK/headless.png" >/dev/null 2>&1
want_status=$?
[ "$want_status" -eq 0 ] || fail "the headless replay ended with status $want_status, not 0"
events() { cut -d' ' -f2- "$1"; }

export SDL_AUDIODRIVER=dummy
KORVANE_LIMIT=60 korvane_start "$exe" --scale=1 --replay="$rec" --trace="$XVFB_WORK/window.trace" \
    --screenshot="$XVFB_WORK/window.png"
window_wait 20
korvane_wait_exit 40
[ "$KORVANE_STATUS" -eq "$want_status" ] ||
    fail "the replay in the window ended with status $KORVANE_STATUS, not $want_status"
if ! diff <(events "$XVFB_WORK/headless.trace") <(events "$XVFB_WORK/window.trace") >"$XVFB_WORK/diff"; then
    fail "the window's replay differs from the headless one: $(head -n 20 "$XVFB_WORK/diff")"
fi
[ "$(compare -metric AE "$XVFB_WORK/headless.png" "$XVFB_WORK/window.png" null: 2>&1)" = "0" ] ||
    fail "the window's final screen differs from the headless replay's"
# The pace: the window's trace has real times, and the run cannot have
# ended before the recording's last input came.
last_real=$(awk '$1 == "real" { r = $2 } END { print r }' "$rec")
ended=$(awk '$2 == "exit" { print $1 }' "$XVFB_WORK/window.trace")
[ "$ended" -ge "$last_real" ] || fail "the replay ended at $ended ms, before the recording's $last_real ms"

# A key in the window ends the replay: here one pressed while the replay
# waits, for five minutes after its first input, for the next.
awk '$1 == "real" && ++n > 1 { $2 += 300000 } { print }' "$rec" >"$XVFB_WORK/paused.rec"
korvane_start "$exe" --scale=1 --replay="$XVFB_WORK/paused.rec" --trace="$XVFB_WORK/ended.trace"
window_wait 20
expect_pixels 15 "the board of the replay" "320 20 000000" "29-33 239 FFFFFF"
press x
korvane_wait_exit 30
[ "$KORVANE_STATUS" -eq 0 ] || fail "a key ended the replay with status $KORVANE_STATUS, not 0"
[ "$(wc -l <"$XVFB_WORK/ended.trace")" -lt "$(wc -l <"$XVFB_WORK/headless.trace")" ] ||
    fail "the replay went on to its end after the key"
# A game shared in progress: at the recording's end the game waits, and so
# does the window, for the viewer, saying so; a key ends it.
head -n 36 "$rec" >"$XVFB_WORK/part.rec"
korvane_start "$exe" --scale=1 --replay="$XVFB_WORK/part.rec"
window_wait 20
said="korvane: the recording ends here, the game waiting: a key or closing the window ends it"
for _ in $(seq 600); do
    grep -qxF "$said" "$XVFB_WORK/korvane.err" && break
    sleep 0.1
done
grep -qxF "$said" "$XVFB_WORK/korvane.err" ||
    fail "no word of the recording's end: $(cat "$XVFB_WORK/korvane.err")"
kill -0 "$KORVANE_PID" 2>/dev/null || fail "the replay ended by itself at the recording's end"
press x
korvane_wait_exit 30
[ "$KORVANE_STATUS" -eq 0 ] || fail "a key after the recording's end ended it with $KORVANE_STATUS, not 0"
echo "replay_xvfb: ok (a ${last_real} ms recording shown in $ended ms)"
