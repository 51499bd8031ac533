#!/usr/bin/env bash
# A game kept on Windows: in the window under Wine, killed part-way, it is
# left in its journal in %LOCALAPPDATA%\korvane, which --games lists as
# unfinished; --resume goes on with it, and the game, quit, is kept as a
# recording whose replay by the native headless host is the killed run and
# then the resumed run, event for event. This test alone keeps games in the
# Wine prefix.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../scripts/lib/resumed.sh"
xvfb_begin resume_xvfb
own_wine_prefix "$XVFB_WORK"
state=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/korvane
rm -rf "$state"
games() {
    "$WINE" "$KORVANE_EXE_WINDOWS" --games >"$XVFB_WORK/games.out" 2>&1 ||
        fail "--games failed: $(cat "$XVFB_WORK/games.out")"
}

# Level 3, a click on cell 8, the computer's answer: killed.
korvane_start "$WINE" "$KORVANE_EXE_WINDOWS" --scale=1 --trace="$XVFB_WORK/killed.trace"
expect_board
press 3
sleep 1.2
point 376 231
expect_pixels 5 "the cursor on cell 8" "376 239 0000AA"
timeout 5 xdotool mousedown 1 && sleep 0.15 && timeout 5 xdotool mouseup 1 || fail "cannot click"
expect_pixels 10 "the player's circle on cell 8" "358-368 239 0000AA"
expect_traced 60 "the computer's answer" "$XVFB_WORK/killed.trace" "It's your turn"
game=$(pgrep -P "$KORVANE_PID") || fail "no program under $KORVANE_PID"
kill -KILL "$game"
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 137 ] || fail "the killed run ended with $KORVANE_STATUS, not 137"

journals=("$state"/*.journal)
[ ${#journals[@]} -eq 1 ] && [ -f "${journals[0]}" ] || fail "not one journal in $state: $(ls -la "$state")"
grep -qx 'key 3' "${journals[0]}" || fail "the journal lacks the level key"
games
grep -Eq '^ +1  [0-9-]+ [0-9:]+  vga +3 +unfinished' "$XVFB_WORK/games.out" ||
    fail "--games does not list the unfinished game: $(cat "$XVFB_WORK/games.out")"

# Resumed: the board as it was, then a move and the quit key.
korvane_start "$WINE" "$KORVANE_EXE_WINDOWS" --scale=1 --resume --trace="$XVFB_WORK/resumed.trace"
window_wait 30
park_pointer_on_cell_1
expect_pixels 15 "the player's circle on cell 8 again" "358-368 239 0000AA"
press t y g
sleep 1.5
press q
korvane_wait_exit 20
[ "$KORVANE_STATUS" -eq 0 ] || fail "the resumed game ended with $KORVANE_STATUS, not 0"
[ -s "$XVFB_WORK/korvane.err" ] && fail "the resumed run said: $(cat "$XVFB_WORK/korvane.err")"
ls "$state"/*.journal >/dev/null 2>&1 && fail "a journal is left: $(ls "$state")"
kept=("$state"/*.rec)
[ ${#kept[@]} -eq 1 ] && [ -f "${kept[0]}" ] || fail "not one recording in $state: $(ls "$state")"
tail -n 1 "${kept[0]}" | grep -q '^# summary level=3 player=[0-9]* pc=[0-9]* end=quit$' ||
    fail "the recording's summary: $(tail -n 1 "${kept[0]}")"
grep -q $'\r' "${kept[0]}" && fail "the recording has CR LF line ends"

"$KORVANE_EXE_NATIVE" --host=headless --script="${kept[0]}" --trace="$XVFB_WORK/replay.trace" \
    >/dev/null 2>"$XVFB_WORK/replay.err"
status=$?
[ "$status" -eq 0 ] ||
    fail "the native replay of the recording ended with $status, not 0: $(cat "$XVFB_WORK/replay.err")"
handover=$(continues "$XVFB_WORK/killed.trace" "$XVFB_WORK/resumed.trace" "$XVFB_WORK/replay.trace") ||
    fail "$handover"
games
grep -Eq '^ +1  [0-9-]+ [0-9:]+  vga +3 +[0-9]+-[0-9]+ quit +[0-9]:[0-9]{2}$' "$XVFB_WORK/games.out" ||
    fail "--games does not list the kept game: $(cat "$XVFB_WORK/games.out")"
echo "resume_xvfb: ok (handover after $handover)"
