#!/usr/bin/env bash
# The text host in tmux, each run in a session of its own, all at once:
#   dumb     TERM=dumb: the game in lines (the opening, a cursor move, a
#            blocked one, the board on Alt+D, a placement and the answer,
#            the help page as text), no byte of a control sequence sent,
#            the terminal raw meanwhile and cooked after; Alt+D never
#            reached the game: its recording replays headless to the run;
#   sigTERM, sigINT  the terminal restored, the game ended by the signal;
#   resumed  killed part-way (SIGKILL) and resumed with --resume: it says
#            the board as it was left;
# and without a terminal it is refused with 64.
#
# Usage: text_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin text_tmux "${1:?usage: text_tmux.sh PATH-TO-KORVANE}"

opening="You go first. It's your turn."
start dumb TERM=dumb -- --host=text --no-mouse --no-journal "--record=$TMUX_WORK/dumb.rec" \
    "--trace=$TMUX_WORK/dumb.trace"
tmux -L "$TMUX_SOCKET" pipe-pane -o -t dumb "cat >$TMUX_WORK/dumb.bytes"
for signal in TERM INT; do start "sig$signal" TERM=dumb -- --host=text --no-journal; done
start resumed -- --host=text --no-mouse

if wait_for_line dumb "$opening"; then
    wait_for_line dumb "You 2, PC 2. Row 5, cell 1: empty"
    [ "$(flags dumb) $(tty_modes dumb)" = "alt=0 cursor=1 any=0 sgr=0 wrap=1 raw" ] ||
        fail "dumb: the terminal is not raw and untouched: $(flags dumb) $(tty_modes dumb)"
    keys dumb h
    wait_for_line dumb "Row 5, cell 2: empty"
    keys dumb f
    wait_for_line dumb "Row 5, cell 1: empty"
    keys dumb f
    wait_for_line dumb "Blocked. Row 5, cell 1: empty"
    keys dumb M-d
    wait_for_line dumb "Yours: row 5 cell 6; row 6 cell 6. The computer's: row 4 cell 6; row 5 cell 7. You 2, PC 2, 84 empty. The cursor: row 5, cell 1."
    keys dumb h h h h h h h g
    wait_for_line dumb "You: row 5, cell 8. 1 turned. You 4, PC 1."
    for _ in $(seq 50); do screen dumb | grep -q '^PC: row' && break; sleep 0.1; done
    screen dumb | grep -qE '^PC: row [1-9], cell [0-9]+\. [0-9]+ turned\. You [0-9]+, PC [0-9]+\.$' ||
        fail "dumb: the computer's answer was not said"
    keys dumb '?'
    wait_for_line dumb "HIT ANY KEY TO GO BACK TO GAME SCREEN"
    wait_for_line dumb "    G (or button click)  =  place circle at cursor position"
    keys dumb x
    keys dumb q
    wait_for dumb "EXIT=0"
    restored dumb
    LC_ALL=C grep -q $'\x1b' "$TMUX_WORK/dumb.bytes" && fail "dumb: a control sequence was sent"
    grep -qx 'Thanks for playing' "$TMUX_WORK/dumb.bytes" && fail "dumb: a quit game thanked"
    # Alt+D is the host's: the recording holds none of it, and replays to the run.
    grep -qE '^(key d|text .*d)' "$TMUX_WORK/dumb.rec" && fail "dumb: the recording has a d"
    (cd "$TMUX_WORK" && "$KORVANE" --host=headless --script=dumb.rec --trace=replay.trace \
        >/dev/null 2>&1)
    diff <(cut -d' ' -f2- "$TMUX_WORK/dumb.trace") <(cut -d' ' -f2- "$TMUX_WORK/replay.trace") \
        >/dev/null || fail "dumb: the recording does not replay to the run"
fi

for signal in TERM INT; do
    name=sig$signal
    wait_for_line "$name" "$opening" || continue
    if [ "$signal" = INT ]; then keys "$name" C-c; else kill -TERM "$(game_pid "$name")"; fi
    wait_for "$name" "EXIT=$((128 + $(kill -l "$signal")))"
    restored "$name"
done

if wait_for_line resumed "$opening"; then
    keys resumed h h h h h h h g
    wait_for_line resumed "You: row 5, cell 8. 1 turned. You 4, PC 1."
    for _ in $(seq 50); do screen resumed | grep -q '^PC: row' && break; sleep 0.1; done
    left=$(screen resumed | grep '^PC: row' | tail -n 1 | sed 's/.*turned\. //')
    kill -KILL "$(game_pid resumed)"
    wait_for resumed "EXIT=137"
    tmux -L "$TMUX_SOCKET" kill-session -t resumed
    start again -- --host=text --no-mouse --resume
    # The board appears as it was left: its score, and where the cursor is.
    for _ in $(seq 100); do screen again | grep -qF "$left Row " && break; sleep 0.1; done
    screen again | grep -qF "$left Row " ||
        fail "again: the resumed game did not say the board it was left at ($left)"
    keys again q
    wait_for again "EXIT=0"
    restored again
fi

"$KORVANE" --host=text </dev/null >"$TMUX_WORK/piped.out" 2>&1
status=$?
[ "$status" = 64 ] || fail "piped: status $status, not 64, without a terminal"
grep -q "not a terminal" "$TMUX_WORK/piped.out" || fail "piped: no reason given"

tmux_end
