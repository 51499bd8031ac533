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
killed_after_a_move "$WINE" "$KORVANE_EXE_WINDOWS"

journals=("$state"/*.journal)
[ ${#journals[@]} -eq 1 ] && [ -f "${journals[0]}" ] || fail "not one journal in $state: $(ls -la "$state")"
grep -qx 'key 3' "${journals[0]}" || fail "the journal lacks the level key"
games
grep -Eq '^ +1  [0-9-]+ [0-9:]+  vga +3 +unfinished' "$XVFB_WORK/games.out" ||
    fail "--games does not list the unfinished game: $(cat "$XVFB_WORK/games.out")"

# Resumed: the board as it was, then a move and the quit key.
resumed_and_quit "$state" "$WINE" "$KORVANE_EXE_WINDOWS"
grep -q $'\r' "$KEPT" && fail "the recording has CR LF line ends"

"$KORVANE_EXE_NATIVE" --host=headless --script="$KEPT" --trace="$XVFB_WORK/replay.trace" \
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
