#!/usr/bin/env bash
# A game in the real window, killed with SIGKILL part-way through, is kept
# in its journal up to the last input it had taken, and --resume goes on
# with it: the whole journal, replayed headless, is the killed run and then
# the resumed run, event for event, and the resumed game, quit, is kept as a
# recording that --games lists and --replay=1 shows. The journal's directory
# and file are the user's alone; a start without --resume says that an
# unfinished game waits.
#
# Usage: resume_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"
source "$(dirname "$0")/lib/resumed.sh"

exe=${1:?usage: resume_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "resume_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin resume_xvfb
export SDL_AUDIODRIVER=dummy
state=$XDG_STATE_HOME/korvane

# Level 3, a click on cell 8, the computer's answer: killed.
killed_after_a_move "$exe"

journals=("$state"/*.journal)
[ ${#journals[@]} -eq 1 ] && [ -f "${journals[0]}" ] || fail "not one journal in $state: $(ls -la "$state")"
[ "$(stat -c %a "$state")" = 700 ] || fail "the state directory is $(stat -c %a "$state"), not 700"
[ "$(stat -c %a "${journals[0]}")" = 600 ] || fail "the journal is $(stat -c %a "${journals[0]}"), not 600"
grep -qx 'key 3' "${journals[0]}" || fail "the journal lacks the level key"
grep -qx 'press left' "${journals[0]}" || fail "the journal lacks the click"

"$exe" --games >"$XVFB_WORK/games.out" 2>&1 || fail "--games failed: $(cat "$XVFB_WORK/games.out")"
grep -Eq '^ +1  [0-9-]+ [0-9:]+  vga +3 +unfinished' "$XVFB_WORK/games.out" ||
    fail "--games does not list the unfinished game: $(cat "$XVFB_WORK/games.out")"

# A start without --resume says so, and plays a game of its own (here one
# that fails at once for want of a graphics adapter, and so is not kept).
korvane_start "$exe" --scale=1 --adapter=none
korvane_wait_exit 20
[ "$KORVANE_STATUS" -eq 2 ] || fail "without an adapter the game ended with $KORVANE_STATUS, not 2"
[ "$(ls "$state")" = "$(basename "${journals[0]}")" ] || fail "a game without graphics was kept: $(ls "$state")"
grep -q 'korvane: the unfinished game of .* is kept; korvane --resume continues it' "$XVFB_WORK/korvane.err" ||
    fail "no word of the unfinished game: $(cat "$XVFB_WORK/korvane.err")"
[ "$(wc -l <"$XVFB_WORK/korvane.err")" -eq 1 ] || fail "more than one line on standard error"

# Resumed: the board as it was, then a move and the quit key.
resumed_and_quit "$state" "$exe"
[ "$(stat -c %a "$KEPT")" = 600 ] || fail "the recording is $(stat -c %a "$KEPT"), not 600"

"$exe" --host=headless --script="$KEPT" --trace="$XVFB_WORK/replay.trace" >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the replay of the whole journal ended with $status, not 0"
handover=$(continues "$XVFB_WORK/killed.trace" "$XVFB_WORK/resumed.trace" "$XVFB_WORK/replay.trace") ||
    fail "$handover"

"$exe" --games >"$XVFB_WORK/games.out" 2>&1
grep -Eq '^ +1  [0-9-]+ [0-9:]+  vga +3 +[0-9]+-[0-9]+ quit +[0-9]:[0-9]{2}$' "$XVFB_WORK/games.out" ||
    fail "--games does not list the kept game: $(cat "$XVFB_WORK/games.out")"
# Kept game 1 shown in the window at its pace: the same events as the
# headless replay of its file, to the quit key.
korvane_start "$exe" --scale=1 --replay=1 --trace="$XVFB_WORK/shown.trace"
korvane_wait_exit 40
[ "$KORVANE_STATUS" -eq 0 ] || fail "--replay=1 ended with $KORVANE_STATUS, not 0"
diff <(cut -d' ' -f2- "$XVFB_WORK/shown.trace") "$XVFB_WORK/replay.events" >"$XVFB_WORK/diff" ||
    fail "--replay=1 shows another game: $(head "$XVFB_WORK/diff")"
echo "resume_xvfb: ok (handover after $handover)"
