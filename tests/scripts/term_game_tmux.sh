#!/usr/bin/env bash
# A whole game in the terminal host, in tmux (160 x 50): the computer plays
# both sides (demo) at the game's own pace to the end, the end display asks
# for a key, a key ends the program with status 1 and "Thanks for playing"
# is left on the terminal's normal screen, the terminal restored. The
# computer's own side is put at level 2 once the demo has started, so that
# only the other side pauses to let its moves be followed and the game
# lasts half as long. (term_bell_tmux.sh rings the bell beside it.)
#
# Usage: term_game_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin term_game_tmux "${1:?usage: term_game_tmux.sh PATH-TO-KORVANE}"

start game -- --host=term "--term-log=$TMUX_WORK/game.log"
if wait_for game "You go first. It's your turn."; then
    keys game + 2
    wait_log game 'outtext 319 472 1 "Hit any key to continue"' 110
    wait_for game "Hit any key to continue"
    keys game x
    wait_for game "EXIT=1"
    restored game
    screen game | grep -qF "Thanks for playing" || fail "the goodbye is not on the normal screen"
fi
tmux_end
