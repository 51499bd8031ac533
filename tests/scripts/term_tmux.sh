#!/usr/bin/env bash
# The terminal host end to end, in a real terminal emulator (tmux, 160 x 50),
# each run in a session of its own, all started at once:
#   keys    the opening position as symbols with its labels as text, a
#           refused placement silent without --bell, a cursor key, a
#           placement and the computer's answer, nothing sent while the game
#           waits, the help screen as text, a resize, quit: the terminal
#           restored and the help page not left on its normal screen;
#   mouse   a click on a cell as an SGR report (in 256 colours), then a
#           press whose release is lost and a Latin-1 byte: neither keeps
#           the quit key from being taken;
#   sigINT  Ctrl+C: the terminal restored, the program ended by the signal
#           (every other signal: term_ways_out_tmux.sh);
#   fatal   no graphics adapter: its message left on the normal screen;
#   auto    no display and no --host: the terminal host, saying so; the
#           window's --record works there too, and replays headless;
#   sdl     no display and --host=sdl: the graphics error, as without a terminal;
#   config  a korvane.conf: the adapter it chooses taken, the window's own
#           options in it (--scale, --mute) left for the window.
#
# Usage: term_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin term_tmux "${1:?usage: term_tmux.sh PATH-TO-KORVANE}"

opening="You go first. It's your turn."
nodisplay=(-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER)
log() { echo "--host=term --term-log=$TMUX_WORK/$1.log"; }

start keys COLORTERM=truecolor -- "$(log keys)" --term-mode=symbols
start mouse -- "$(log mouse)"
start sigINT -- "$(log sigINT)"
start fatal -- "$(log fatal)" --adapter=none
start auto "${nodisplay[@]}" SDL_AUDIODRIVER=dummy -- "--record=$TMUX_WORK/auto.rec" \
    "--trace=$TMUX_WORK/auto.trace"
start sdl "${nodisplay[@]}" SDL_AUDIODRIVER=dummy -- --host=sdl
mkdir -p "$TMUX_WORK/config/korvane"
printf '# chosen once\nadapter=herc\nscale=3\nmute\n' >"$TMUX_WORK/config/korvane/korvane.conf"
start config -- "$(log config)"

# Keys. The cursor starts where the mouse driver's pointer starts, the
# middle of the board: on one of the computer's circles.
if wait_for keys "$opening"; then
    taken keys
    grep -q "mode symbols truecolour 160x50" "$TMUX_WORK/keys.log" ||
        fail "keys: not symbols in 24-bit colour: $(head -n 1 "$TMUX_WORK/keys.log")"
    panel=$(screen keys | grep -F "PLAYER")
    [[ $panel == *PLAYER*PC* ]] || fail "keys: no PLAYER and PC labels on one row: '$panel'"
    scores=$(screen keys | grep -E "^ +2 .* 2 *$")
    [ -n "$scores" ] || fail "keys: the scores 2 and 2 are not shown as text"
    # Four circles of about thirty cells each (the two panels' bars are above row 5).
    opening_blue=$(blue_cells keys 5 49)
    [ "$opening_blue" -ge 100 ] && [ "$opening_blue" -le 170 ] ||
        fail "keys: $opening_blue blue cells, not the four circles of the opening"

    keys keys g  # on the computer's circle: refused with the low tone
    wait_log keys "tone 800 "
    [ "$(bell keys)" = 0 ] || fail "keys: the bell rang without --bell"
    before=$(screen_ansi keys)
    keys keys Up  # read as 0 and 72 ("H"): the cursor moves right
    for _ in $(seq 50); do [ "$(screen_ansi keys)" != "$before" ] && break; sleep 0.1; done
    [ "$(screen_ansi keys)" != "$before" ] || fail "keys: the cursor key changed nothing"
    keys keys g  # legal there: one circle captured
    wait_log keys 'outtext 36 79 3 "4"'
    # The computer's answer, and the message that the player is to move.
    wait_log keys "outtext 319 472 1 \"It's your turn\""
    wait_gone keys "You go first"
    wait_for keys "It's your turn"
    placed_blue=$(blue_cells keys 5 49)
    [ "$placed_blue" -gt $((opening_blue + 30)) ] ||
        fail "keys: $placed_blue blue cells after two moves, $opening_blue before"

    # Waiting for a key: nothing more is sent, once the answer's drawing has
    # been (the log unchanged for 0.3 s).
    sent=-1
    for _ in $(seq 60); do
        [ "$(grep -c " out " "$TMUX_WORK/keys.log")" = "$sent" ] && break
        sent=$(grep -c " out " "$TMUX_WORK/keys.log")
        sleep 0.3
    done
    sleep 1
    [ "$(grep -c " out " "$TMUX_WORK/keys.log")" = "$sent" ] ||
        fail "keys: the waiting game sent: $(tail -n 3 "$TMUX_WORK/keys.log")"

    keys keys '?'
    wait_for keys "CURSOR MOVEMENT: The mouse is recommended to move the cursor."
    wait_for keys "HIT ANY KEY TO GO BACK TO GAME SCREEN"
    keys keys x  # back to the board, redrawn with an empty message line
    wait_for keys "PLAYER"

    tmux -L "$TMUX_SOCKET" resize-window -t keys -x 100 -y 40
    wait_log keys "refit 100x40"
    wait_for keys "PLAYER"
    [ "$(screen keys | wc -l)" = 40 ] || fail "keys: the pane is not 40 rows"
    keys keys q
    wait_for keys "EXIT=0"
    restored keys
    # The mode set back from graphics cleared the page: the help page it
    # showed last is not left on the normal screen.
    screen keys | grep -qF "HIT ANY KEY TO GO BACK TO GAME SCREEN" &&
        fail "keys: the help page was left on the normal screen after quitting"
fi

# The mouse: onto a cell and a click there, motion, press and release in one
# burst as a slow link delivers them; the cell (column 87, row 21: driver
# 353, 82) is a legal first move. The game has been left alone for a while
# first, so that it polls at its slowest.
if wait_for mouse "$opening"; then
    sleep 1.5
    grep -q "mode symbols 256 160x50" "$TMUX_WORK/mouse.log" ||
        fail "mouse: not symbols in 256 colours: $(head -n 1 "$TMUX_WORK/mouse.log")"
    keys mouse -l $'\e[<35;87;21M\e[<0;87;21M\e[<0;87;21m'
    wait_log mouse 'outtext 36 79 3 "4"'
    wait_log mouse "outtext 319 472 1 \"It's your turn\""
    # A press whose release never comes, a motion report without a button in
    # its place, then a Latin-1 e-acute: q after them quits at once.
    keys mouse -l $'\e[<0;87;21M\e[<35;88;21M'
    keys mouse -H e9 71
    wait_for mouse "EXIT=0" 5
    restored mouse
fi

if wait_for sigINT "$opening"; then
    keys sigINT C-c
    wait_for sigINT "EXIT=130"
    restored sigINT
fi

# A fatal error: no graphics adapter; its message stays on the normal screen.
wait_for fatal "EXIT=2"
restored fatal
screen fatal | grep -qF "Graphics Problem: this version requires" ||
    fail "fatal: the error is not on the normal screen"

# No display, no --host: the terminal, with one line on standard error.
if wait_for auto "$opening"; then
    keys auto g  # on the computer's circle: refused
    keys auto q
    wait_for auto "EXIT=0"
    restored auto
    [ "$(screen auto | grep -c "korvane: no window can be opened; playing in the terminal")" = 1 ] ||
        fail "auto: the line on standard error is not there once"
    timeout 20 "$KORVANE" --host=headless "--script=$TMUX_WORK/auto.rec" \
        "--trace=$TMUX_WORK/auto-replay.trace" >/dev/null 2>&1
    [ $? = 0 ] || fail "auto: the recording did not replay to status 0"
    events() { cut -d' ' -f2- "$1"; }
    [ "$(events "$TMUX_WORK/auto.trace")" = "$(events "$TMUX_WORK/auto-replay.trace")" ] ||
        fail "auto: the replay's events differ from the terminal's"
    grep -q "tone 800 " "$TMUX_WORK/auto.trace" || fail "auto: the refused placement is not in the trace"
fi

# No display, --host=sdl: the graphics error, and the terminal left alone.
wait_for sdl "EXIT=2"
screen sdl | grep -qF "Graphics Problem: this version requires" || fail "sdl: no graphics error"
screen sdl | grep -q "playing in the terminal" && fail "sdl: played in the terminal"
restored sdl

if wait_for config "$opening"; then
    grep -q "graphics herc" "$TMUX_WORK/config.log" ||
        fail "config: not the adapter korvane.conf chose: $(grep -m 1 graphics "$TMUX_WORK/config.log")"
    keys config q
    wait_for config "EXIT=0"
    restored config
fi

tmux_end
