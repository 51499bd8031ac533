# Shared check of the scripts that cut a game short and resume it: the
# whole journal, replayed headless, is the killed run up to the handover and
# then the resumed run, and what the killed run showed after the handover
# the resumed run showed again first. Events are trace lines without times.
#
# Use: source this file; `continues KILLED.trace RESUMED.trace REPLAY.trace`
# prints the handover's place, or a reason and returns 1. The killed run's
# own exit (a terminal's hangup ends the run with 0) is not the game's.
continues() {
    local killed=$1 resumed=$2 replay=$3 dir
    dir=$(dirname "$replay")
    cut -d' ' -f2- "$killed" | sed '${/^exit /d}' >"$dir/killed.events"
    cut -d' ' -f2- "$resumed" >"$dir/resumed.events"
    cut -d' ' -f2- "$replay" >"$dir/replay.events"
    local all resumed_n handover
    all=$(wc -l <"$dir/replay.events")
    resumed_n=$(wc -l <"$dir/resumed.events")
    handover=$((all - resumed_n))
    [ "$handover" -gt 10 ] || { echo "the handover came after only $handover events"; return 1; }
    [ "$resumed_n" -gt 0 ] || { echo "the resumed run traced nothing"; return 1; }
    diff <(head -n "$handover" "$dir/replay.events") <(head -n "$handover" "$dir/killed.events") \
        >"$dir/diff" || { echo "the replay's first part is not the killed run: $(head "$dir/diff")"; return 1; }
    diff <(tail -n +"$((handover + 1))" "$dir/replay.events") "$dir/resumed.events" >"$dir/diff" ||
        { echo "the replay's rest is not the resumed run: $(head "$dir/diff")"; return 1; }
    tail -n +"$((handover + 1))" "$dir/killed.events" >"$dir/killed.tail"
    diff "$dir/killed.tail" <(head -n "$(wc -l <"$dir/killed.tail")" "$dir/resumed.events") >"$dir/diff" ||
        { echo "the resumed run does not go on as the killed one: $(head "$dir/diff")"; return 1; }
    echo "$handover of $all events"
}

# The window's half, for a program started as COMMAND... (the native
# executable, or Wine and the Windows one). `killed_after_a_move COMMAND...`:
# level 3, a click on cell 8 and the computer's answer, then the game is
# killed with SIGKILL (tracing to killed.trace).
killed_after_a_move() {
    korvane_start "$@" --scale=1 --trace="$XVFB_WORK/killed.trace"
    expect_board
    press 3
    sleep 1.2
    point 376 231
    expect_pixels 5 "the cursor on cell 8" "376 239 0000AA"
    timeout 5 xdotool mousedown 1 && sleep 0.15 && timeout 5 xdotool mouseup 1 || fail "cannot click"
    expect_pixels 10 "the player's circle on cell 8" "358-368 239 0000AA"
    expect_traced 60 "the computer's answer" "$XVFB_WORK/killed.trace" "It's your turn"
    local game
    game=$(pgrep -P "$KORVANE_PID" | head -n 1)
    [ -n "$game" ] || fail "no program under $KORVANE_PID"
    kill -KILL "$game"
    korvane_wait_exit 10
    [ "$KORVANE_STATUS" -eq 137 ] || fail "the killed run ended with $KORVANE_STATUS, not 137"
}

# `resumed_and_quit STATE COMMAND...`: --resume shows the board as it was;
# a move and the quit key end it with 0, and STATE then holds no journal
# and one recording, KEPT, whose summary says the game was quit at level 3.
resumed_and_quit() {
    local state=$1
    shift
    korvane_start "$@" --scale=1 --resume --trace="$XVFB_WORK/resumed.trace"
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
    local kept=("$state"/*.rec)
    [ ${#kept[@]} -eq 1 ] && [ -f "${kept[0]}" ] || fail "not one recording in $state: $(ls "$state")"
    tail -n 1 "${kept[0]}" | grep -q '^# summary level=3 player=[0-9]* pc=[0-9]* end=quit$' ||
        fail "the recording's summary: $(tail -n 1 "${kept[0]}")"
    KEPT=${kept[0]}
}
