#!/usr/bin/env bash
# The terminal host with --bell, in tmux (160 x 50): no bell before any
# tone, and the speaker's tone that refuses a placement rings it. The quit
# key then ends the program with status 0, the terminal restored.
#
# Usage: term_bell_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin term_bell_tmux "${1:?usage: term_bell_tmux.sh PATH-TO-KORVANE}"

start game -- --host=term --bell "--term-log=$TMUX_WORK/game.log"
if wait_for game "You go first. It's your turn."; then
    [ "$(bell game)" = 0 ] || fail "the bell rang before any tone"
    keys game g  # the cursor is on the computer's circle: refused with the low tone
    wait_log game "tone 800 "
    for _ in $(seq 50); do [ "$(bell game)" = 1 ] && break; sleep 0.1; done
    [ "$(bell game)" = 1 ] || fail "the refusing tone did not ring the bell"
    keys game q
    wait_for game "EXIT=0"
    restored game
fi
tmux_end
