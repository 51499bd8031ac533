#!/usr/bin/env bash
# Moves in the real window, played with the mouse and the keyboard through
# xdotool and checked from screenshots against the headless host's pictures
# (lib/two_moves.sh).
# (game_end_xvfb.sh plays a game to its end beside it.)
#
# Usage: game_moves_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"
source "$(dirname "$0")/lib/two_moves.sh"

exe=${1:?usage: game_moves_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "game_moves_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin game_moves_xvfb

two_moves_drawn "$exe"
export SDL_AUDIODRIVER=dummy
KORVANE_LIMIT=120 korvane_start "$exe" --scale=1
two_moves_played 10

press q
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after the quit key, not 0"
echo "game_moves_xvfb: ok"
