#!/usr/bin/env bash
# The terminal host in plain terminals, in tmux (160 x 50), all at once:
#   ascii    a locale without UTF-8 (LANG=C): nothing above 0x7F is sent,
#            and the board is still there, its labels as text;
#   basic    a terminal of 8 colours by its terminfo entry (TERM=screen):
#            the 16 basic colours only, the circles still blue;
#   dumb, unknown  TERM=dumb or a name terminfo does not know: a clear
#            message, status 64, the terminal left alone, the --term-log
#            file named not touched (nor when standard input is no terminal).
#
# Usage: term_plain_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin term_plain_tmux "${1:?usage: term_plain_tmux.sh PATH-TO-KORVANE}"

opening="You go first. It's your turn."
log() { echo "--host=term --term-log=$TMUX_WORK/$1.log"; }

start ascii LANG=C LC_ALL= LC_CTYPE= -- "$(log ascii)"
start basic TERM=screen COLORTERM= -- "$(log basic)"
for name in dumb unknown; do echo kept >"$TMUX_WORK/$name.log"; done
start dumb TERM=dumb -- "$(log dumb)"
start unknown TERM=no-such-terminal -- "$(log unknown)"

if wait_for ascii "$opening"; then
    grep -q "mode symbols 256 ascii 160x50" "$TMUX_WORK/ascii.log" ||
        fail "ascii: not ASCII: $(head -n 1 "$TMUX_WORK/ascii.log")"
    screen_ansi ascii >"$TMUX_WORK/ascii.ansi"
    LC_ALL=C grep -q $'[\x80-\xff]' "$TMUX_WORK/ascii.ansi" && fail "ascii: bytes above 0x7F were sent"
    [[ $(screen ascii | grep -F PLAYER) == *PLAYER*PC* ]] || fail "ascii: no PLAYER and PC labels"
    # The board: most rows of the picture have drawing on them.
    drawn=$(screen ascii | sed -n '6,48p' | grep -c '[^ ]')
    [ "$drawn" -ge 30 ] || fail "ascii: only $drawn rows of the board drawn"
    keys ascii q
    wait_for ascii "EXIT=0"
    restored ascii
fi

if wait_for basic "$opening"; then
    grep -q "mode symbols 16 160x50" "$TMUX_WORK/basic.log" ||
        fail "basic: not 16 colours: $(head -n 1 "$TMUX_WORK/basic.log")"
    screen_ansi basic >"$TMUX_WORK/basic.ansi"
    grep -qE $'\e\\[[0-9;]*[34]8;[25];' "$TMUX_WORK/basic.ansi" &&
        fail "basic: colours beyond the 16 were sent"
    blue=$(blue_cells basic 5 49)
    [ "$blue" -ge 100 ] || fail "basic: $blue blue cells, not the four circles of the opening"
    keys basic q
    wait_for basic "EXIT=0"
    restored basic
fi

for name in dumb unknown; do
    wait_for "$name" "EXIT=64" || continue
    restored "$name"
    screen "$name" | grep -q "^korvane: the terminal (TERM=.*needs one that can" ||
        fail "$name: no reason given"
    [ "$(cat "$TMUX_WORK/$name.log")" = kept ] || fail "$name: a refused run touched its log"
done

echo kept >"$TMUX_WORK/piped.log"
"$KORVANE" --host=term "--term-log=$TMUX_WORK/piped.log" </dev/null >/dev/null 2>&1
status=$?
[ "$status" = 64 ] || fail "piped: status $status, not 64, without a terminal"
[ "$(cat "$TMUX_WORK/piped.log")" = kept ] || fail "piped: a refused run touched its log"

tmux_end
