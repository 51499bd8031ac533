#!/usr/bin/env bash
# Keys typed into the terminal (tmux) while --resume replays the journal
# count as live keys do: of 14, 15 or 30 typed, at most 15 reach the game,
# and the keyboard works on afterwards (t, b and q, the last ending it).
#
# Usage: catch_up_keys_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/catch_up_keys.sh"
tmux_begin catch_up_keys_tmux "${1:?usage: catch_up_keys_tmux.sh PATH-TO-KORVANE}"
state=$XDG_STATE_HOME/korvane

for n in 14 15 30; do
    rm -rf "$state"
    slow_journal "$state"
    KORVANE_LIMIT=$((CATCH_UP_LIMIT + 60)) start "resumed$n" -- --host=term --no-mouse --resume
    for _ in $(seq 100); do
        [ "$(flags "resumed$n" | cut -d' ' -f1)" = alt=1 ] && break
        sleep 0.05
    done
    keys "resumed$n" -l "$(typed "$n")"
    # Still catching up: nothing of the board is shown before the handover.
    screen "resumed$n" | grep -q PLAYER && fail "$n: the catch-up was over before the keys were typed"
    if wait_for "resumed$n" PLAYER "$CATCH_UP_LIMIT" && wait_for "resumed$n" "Switched to Level 3"; then
        keys "resumed$n" t b q
        wait_for "resumed$n" "EXIT=0"
    fi
    kept=$(ls "$state"/*.rec 2>/dev/null)
    if [ -f "$kept" ]; then
        why=$(took_keys "$kept" "$n") || fail "$n: $why"
    else
        fail "$n: the game was not kept: $(ls "$state")"
    fi
done
tmux_end
