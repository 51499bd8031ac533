#!/usr/bin/env bash
# A whole game in the terminal host, in tmux (160 x 50): the computer plays
# both sides (demo) at the game's own pace to the end, the end display asks
# for a key, a key ends the program with status 1 and "Thanks for playing"
# is left on the terminal's normal screen, the terminal restored. With
# --bell the speaker's tones ring the terminal's bell.
#
# Usage: term_game_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin term_game_tmux "${1:?usage: term_game_tmux.sh PATH-TO-KORVANE}"

start game -- --host=term --bell "--term-log=$TMUX_WORK/game.log"
if wait_for game "You go first. It's your turn."; then
    [ "$(bell game)" = 0 ] || fail "the bell rang before any tone"
    keys game g  # the cursor is on the computer's circle: refused with the low tone
    wait_log game "tone 800 "
    for _ in $(seq 50); do [ "$(bell game)" = 1 ] && break; sleep 0.1; done
    [ "$(bell game)" = 1 ] || fail "the refusing tone did not ring the bell"
    keys game +
    wait_log game 'outtext 319 472 1 "Hit any key to continue"' 110
    wait_for game "Hit any key to continue"
    keys game x
    wait_for game "EXIT=1"
    restored game
    screen game | grep -qF "Thanks for playing" || fail "the goodbye is not on the normal screen"
fi
tmux_end
