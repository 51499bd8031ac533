# Shared parts of the tests that type keys into a live host while a resumed
# game's journal is replayed: the journal (some seconds of catch-up: twenty
# thousand take-backs, each redrawing the board, the last one taken before
# its end), the keys typed, and the
# check of what the game took. As live keys, at most 15 of those typed wait
# for the game, and the keyboard works on after the handover.
#
# Use: source this file; `slow_journal STATE_DIR` puts the unfinished game
# there; `typed N` prints N keys, h and f in turn, except that the last the
# game takes (the Nth, or the 15th) is the level key 3, whose message
# "Switched to Level 3" says that the game has taken all before it, so that
# t, b and q find room; `took_keys RECORDING N` prints a reason and returns 1
# unless the kept game holds, after the journal, the first min(N, 15) of them
# and then t, b and q. The catch-up takes processor time alone, much more
# in a sanitizer build: CATCH_UP_LIMIT (s) bounds the waits for it.

CATCH_UP_JOURNAL_NAME=2027-01-01_000000_1.journal
CATCH_UP_LIMIT=300

slow_journal() {
    mkdir -p "$1"
    chmod 700 "$1"
    {
        printf '%s\n' '# KORVANE 0.93 on the sdl host; replay: korvane --host=headless --script=FILE' \
            'version 0.93' 'adapter vga' 'mouse-driver off' 'calendar 1700000000' \
            'wait 2100' 'real 2100' 'key h'
        for _ in $(seq 20000); do printf 'wait 10\nkey <\n'; done
        # The last of them taken before the end: no key of the journal's
        # waits at the handover.
        printf '%s\n' 'wait 500' 'calendar 1700000300'
    } >"$1/$CATCH_UP_JOURNAL_NAME"
    chmod 600 "$1/$CATCH_UP_JOURNAL_NAME"
    CATCH_UP_JOURNAL_BYTES=$(wc -c <"$1/$CATCH_UP_JOURNAL_NAME")
}

typed() {
    local i keys= last=$(($1 < 15 ? $1 : 15))
    for i in $(seq "$1"); do
        if [ "$i" -eq "$last" ]; then
            keys+=3
        elif [ $((i % 2)) -eq 1 ]; then
            keys+=h
        else
            keys+=f
        fi
    done
    printf '%s' "$keys"
}

took_keys() {  # took_keys RECORDING N
    local want=$2
    [ "$want" -gt 15 ] && want=15
    local after
    after=$(tail -c +$((CATCH_UP_JOURNAL_BYTES + 1)) "$1" | sed -n 's/^key \(.\)$/\1/p' | tr -d '\n')
    [ "$after" = "$(typed "$want")tbq" ] || {
        echo "the game took '$after' of the $2 keys typed and t b q, not '$(typed "$want")tbq'"
        return 1
    }
}
