#!/usr/bin/env bash
# Makes docs/terminal.md's pictures of the terminal host: the game in tmux at
# 160 x 50 in symbols mode (the opening, part-way through a demo game on
# VGA, EGA and Hercules, in 24-bit and 256 colours), the same demo at 80 x 24
# in 24-bit and 256 colours, the help screen as text,
# the normal screen after quitting (the shell's prompt back, as it was), each captured with capture-pane and drawn
# by tools/ansi2png.py; and the board in sixels in xterm (as a VT340) and in
# kitty's graphics in kitty under a private Xvfb, as screenshots.
# Usage: scripts/term-screenshots.sh KORVANE_EXECUTABLE OUTPUT_DIRECTORY
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
korvane=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
python=$(command -v /usr/bin/python3 || command -v python3)
work=$(mktemp -d)
socket="korvane-shots-$$"
# The pictures' games keep no journal among the player's and read no settings of theirs.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

start() {  # start NAME ENV... -- OPTIONS...   (COLUMNS x ROWS: SIZE, default 160x50; SHELL_LIKE=1: a prompt around it)
    local name=$1 vars=() size=${SIZE:-160x50}
    shift
    while [ "$1" != "--" ]; do vars+=("$1"); shift; done
    shift
    tmux -L "$socket" -f /dev/null new-session -d -x "${size%x*}" -y "${size#*x}" -s "$name" \
        "${SHELL_LIKE:+printf '\$ korvane --host=term\\n'; }env ${vars[*]} $korvane --host=term --term-mode=symbols --term-log=$work/$name.log $*; ${SHELL_LIKE:+printf '\$ '; }sleep 600"
}
wait_log() {  # wait_log NAME TEXT
    for _ in $(seq 300); do grep -qF -- "$2" "$work/$1.log" 2>/dev/null && return 0; sleep 0.1; done
    echo "term-screenshots: $1 never logged '$2'" >&2
    exit 1
}
capture() {  # capture NAME PICTURE [COLUMNS ROWS]
    tmux -L "$socket" capture-pane -e -p -t "$1" >"$work/$1.ansi"
    "$python" "$here/tools/ansi2png.py" "$work/$1.ansi" "$out/$2" "${3:-160}" "${4:-50}"
}

SHELL_LIKE=1 start opening COLORTERM=truecolor --
start vga COLORTERM=truecolor --
start ega COLORTERM=truecolor -- --adapter=ega
start herc COLORTERM=truecolor -- --adapter=herc
start indexed --
SIZE=80x24 start small COLORTERM=truecolor --
SIZE=80x24 start small-indexed --
for name in opening vga ega herc indexed small small-indexed; do wait_log "$name" "You go first"; done
sleep 0.5
capture opening opening-symbols-160x50.png
for name in vga ega herc indexed small small-indexed; do tmux -L "$socket" send-keys -t "$name" +; done
sleep 14
for name in vga ega herc; do capture "$name" "demo-$name-symbols-160x50.png"; done
capture indexed demo-vga-256-colours-160x50.png
capture small demo-vga-symbols-80x24.png 80 24
capture small-indexed demo-vga-256-colours-80x24.png 80 24

tmux -L "$socket" send-keys -t opening '?'
wait_log opening "HIT ANY KEY"
sleep 0.5
capture opening help-text-160x50.png
tmux -L "$socket" send-keys -t opening x
wait_log opening "mode graphics"
tmux -L "$socket" send-keys -t opening q
wait_log opening "exit 0"
sleep 0.5
capture opening after-quit-160x50.png

# Sixels in xterm under a private Xvfb.
source "$here/tests/scripts/lib/xvfb.sh"
xvfb_begin term-screenshots
trap 'xvfb_cleanup; tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
KORVANE_LIMIT=60 korvane_start xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' \
    -xrm 'XTerm*numColorRegisters: 256' -geometry 160x50+0+0 \
    -e sh -c "$korvane --host=term --term-log=$work/sixel.log"
wait_log sixel "You go first"
WID=$(timeout 10 xdotool search --sync --class xterm | head -n 1)
timeout 5 xdotool windowfocus --sync "$WID"
sleep 1
timeout 5 xdotool key plus
sleep 8
import -window "$WID" "$out/demo-vga-sixel-xterm.png"
timeout 5 xdotool key q
korvane_wait_exit 10

# The kitty graphics protocol in kitty, the same way.
export LIBGL_ALWAYS_SOFTWARE=1
KORVANE_LIMIT=60 korvane_start kitty --config NONE -o initial_window_width=160c \
    -o initial_window_height=50c -o remember_window_size=no -o font_size=8 \
    sh -c "$korvane --host=term --term-log=$work/kitty.log"
wait_log kitty "You go first"
WID=$(timeout 10 xdotool search --sync --class kitty | head -n 1)
timeout 5 xdotool windowfocus --sync "$WID"
sleep 1
timeout 5 xdotool key plus
sleep 8
import -window "$WID" "$out/demo-vga-kitty.png"
timeout 5 xdotool key q
korvane_wait_exit 10
echo "term-screenshots: pictures in $out"
