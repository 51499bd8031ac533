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
