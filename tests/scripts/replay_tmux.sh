#!/usr/bin/env bash
# --replay in the terminal, in tmux at 80 x 24, each run in a session of its
# own, all started at once. The recording is the first 36 lines of a game
# once played in the window (fixtures/recorded-game.rec): it stops while the
# game waits for a key.
#   fallback  no display, no --host: the terminal in the window's place; at
#             the recording's end the game waits, the terminal's bottom row
#             says so for a terminal, the game's message line above it; a key
#             ends it with 0, the terminal restored, the line not said again;
#   term      --host=term takes --replay: the same, and a resize keeps the
#             line on the new bottom row;
#   clash     no display, --replay and --trace of one file: refused (64) as
#             in the window, the recording left whole.
#
# Usage: replay_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin replay_tmux "${1:?usage: replay_tmux.sh PATH-TO-KORVANE}"

head -n 36 "$(dirname "$0")/fixtures/recorded-game.rec" >"$TMUX_WORK/part.rec"
cp "$TMUX_WORK/part.rec" "$TMUX_WORK/clash.rec"
nodisplay=(-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER
    SDL_AUDIODRIVER=dummy)
said="korvane: the recording ends here, the game waiting: a key ends it"
message="Switched to Level 4"

export TMUX_SIZE=80x24
start fallback "${nodisplay[@]}" -- "--replay=$TMUX_WORK/part.rec"
start term -- --host=term "--term-log=$TMUX_WORK/term.log" "--replay=$TMUX_WORK/part.rec"
start clash "${nodisplay[@]}" -- "--replay=$TMUX_WORK/clash.rec" "--trace=$TMUX_WORK/clash.rec"

# The line on the pane's last row, padded as the terminal writes it.
bottom_row() { screen "$1" | tail -n 1 | sed 's/ *$//'; }

# Session $1 waits at the recording's end, saying so on its last row of $2.
waits_saying_so() {
    local i
    for i in $(seq 300); do
        [ "$(bottom_row "$1")" = "$said" ] && break
        sleep 0.1
    done
    [ "$(bottom_row "$1")" = "$said" ] ||
        { fail "$1: the last row is '$(bottom_row "$1")', not the recording's end"; return 1; }
    [ "$(screen "$1" | wc -l)" = "$2" ] || fail "$1: the pane is not $2 rows"
    screen "$1" | head -n -1 | grep -qF "$message" || fail "$1: the game's message line is not shown"
    sleep 1
    kill -0 "$(game_pid "$1")" 2>/dev/null || fail "$1: the replay ended by itself"
    taken "$1"
}

if waits_saying_so fallback 24; then
    keys fallback x
    wait_for fallback "EXIT=0" 5
    restored fallback
    [ "$(screen fallback | grep -c "playing in the terminal (--host=term)")" = 1 ] ||
        fail "fallback: the terminal is not said once to be used"
    screen fallback | grep -qF "the recording ends here" &&
        fail "fallback: the recording's end said again after the terminal was given back"
fi

if waits_saying_so term 24; then
    grep -qF "notice $said" "$TMUX_WORK/term.log" || fail "term: the log has no notice"
    tmux -L "$TMUX_SOCKET" resize-window -t term -x 100 -y 30
    wait_log term "refit 100x30"
    waits_saying_so term 30
    keys term x
    wait_for term "EXIT=0" 5
    restored term
fi

wait_for clash "EXIT=64"
screen clash | grep -qF "korvane: --replay and --trace name the same file" ||
    fail "clash: not refused for the one file: $(screen clash | grep korvane)"
cmp -s "$TMUX_WORK/part.rec" "$TMUX_WORK/clash.rec" || fail "clash: the recording was changed"

tmux_end
