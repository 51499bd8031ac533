#!/usr/bin/env bash
# The game's texts begin with a line break rather than end with one, so its
# last text ("Thanks for playing") ends no line. On a terminal (tmux) the
# program ends that line, so the shell's next output starts a line of its
# own; piped or written to a file, the output is the game's byte for byte,
# the last text without a line break.
#
# Usage: line_end_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin line_end_tmux "${1:?usage: line_end_tmux.sh PATH-TO-KORVANE}"

# A demo game played to its end on the headless host, and a key.
printf '%s\n' "wait 2100" "key +" "wait 600000" "key x" >"$TMUX_WORK/demo.script"
demo=(--host=headless --frozen-time --no-mouse "--script=$TMUX_WORK/demo.script")

start game -- "${demo[@]}"
if wait_for game "EXIT=1"; then
    screen game | grep -qx "Thanks for playing" ||
        fail "on a terminal the last text and what follows share a line: $(screen game | grep -F Thanks)"
    screen game | grep -qx "EXIT=1" || fail "the shell's output does not start a line of its own"
fi

# Piped, and into a file: the last bytes are the game's last text, nothing after.
"$KORVANE" "${demo[@]}" 2>/dev/null | cat >"$TMUX_WORK/piped.out"
"$KORVANE" "${demo[@]}" >"$TMUX_WORK/file.out" 2>/dev/null
for out in piped file; do
    [ "$(tail -c 19 "$TMUX_WORK/$out.out" | od -An -c | tr -s ' ')" = \
        "$(printf '\nThanks for playing' | od -An -c | tr -s ' ')" ] ||
        fail "$out output does not end with the game's last text alone: $(tail -c 30 "$TMUX_WORK/$out.out" | od -c)"
done
cmp -s "$TMUX_WORK/piped.out" "$TMUX_WORK/file.out" || fail "piped output differs from the file's"
tmux_end
