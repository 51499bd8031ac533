#!/usr/bin/env bash
# Every way out of the terminal host gives the terminal back, in tmux
# (160 x 50), each run in a session of its own, all started at once:
#   sigNAME  each signal whose default action ends the program: the
#            terminal restored (normal screen, cursor, no mouse reports,
#            autowrap, cooked), the program ended by that signal;
#   stopNAME each signal that stops it, the game a job of an interactive
#            bash: the terminal the shell's while stopped (after SIGSTOP,
#            which nobody can catch, only its modes, which bash puts back);
#            `fg` takes it again, draws the board anew and keys work;
#   pipe     --record into a pipe whose reader has gone: status 74 and the
#            reason shown on the normal screen, the terminal restored;
#   fsize    --trace under a file-size limit (prlimit): the same;
#   full     --term-log on /dev/full: the same.
#
# Usage: term_ways_out_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin term_ways_out_tmux "${1:?usage: term_ways_out_tmux.sh PATH-TO-KORVANE}"

opening="You go first. It's your turn."
log() { echo "--host=term --term-log=$TMUX_WORK/$1.log"; }
ending=(HUP INT QUIT TERM ALRM USR1 USR2 XCPU VTALRM PROF SEGV BUS FPE ILL ABRT)
stopping=(STOP TSTP TTIN TTOU)

for signal in "${ending[@]}"; do start "sig$signal" -- "$(log "sig$signal")"; done
# A job of an interactive bash (without line editing, so that the terminal
# is cooked at its prompt) in session $1, with options $2...
start_job() {
    local name=$1
    shift
    tmux -L "$TMUX_SOCKET" -f /dev/null new-session -d -x 160 -y 50 -s "$name" \
        "env PS1='$ ' bash --norc --noprofile --noediting -i"
    keys "$name" -l "echo \$\$ > $TMUX_WORK/$name.pid; $KORVANE $*; echo EXIT=\$?"
    keys "$name" Enter
}
for signal in "${stopping[@]}"; do start_job "stop$signal" "$(log "stop$signal")"; done
mkfifo "$TMUX_WORK/record.fifo"
head -c 10 <"$TMUX_WORK/record.fifo" >/dev/null &
start pipe -- --host=term "--record=$TMUX_WORK/record.fifo"
START_PREFIX="prlimit --fsize=300" start fsize -- --host=term "--trace=$TMUX_WORK/fsize.trace"
start full -- --host=term --term-log=/dev/full

for signal in "${ending[@]}"; do
    name=sig$signal
    wait_for "$name" "$opening" || continue
    kill -"$signal" "$(game_pid "$name")"
    wait_for "$name" "EXIT=$((128 + $(kill -l "$signal")))"
    restored "$name"
done

state() { ps -o stat= -p "$(game_pid "$1")" | cut -c1; }
for signal in "${stopping[@]}"; do
    name=stop$signal
    wait_for "$name" "$opening" || continue
    pid=$(game_pid "$name")
    kill -"$signal" "$pid"
    for _ in $(seq 50); do [ "$(state "$name")" = T ] && break; sleep 0.1; done
    [ "$(state "$name")" = T ] || { fail "$name: not stopped"; continue; }
    wait_for "$name" "Stopped"
    if [ "$signal" = STOP ]; then
        [ "$(tty_modes "$name")" = cooked ] || fail "$name: bash did not take its modes back"
    else
        restored "$name"
    fi
    keys "$name" -l 'fg; echo EXIT=$?'
    keys "$name" Enter
    wait_log "$name" "refit 160x50"
    wait_for "$name" "$opening"
    taken "$name"
    keys "$name" q
    wait_for "$name" "EXIT=0"
    restored "$name"
done

# Output that cannot be written: 74, the reason after the terminal is back.
# The recording's next line after its reader has gone fails: one written
# during start-up, or else the key's.
wait  # the reader has taken its ten bytes and gone
for _ in $(seq 100); do
    screen pipe | grep -qF "EXIT=74" && break
    screen pipe | grep -qF "$opening" && keys pipe g
    sleep 0.2
done
if wait_for pipe "EXIT=74"; then
    restored pipe
    screen pipe | grep -qF "record.fifo: Broken pipe" || fail "pipe: the reason is not shown"
fi
wait_for fsize "EXIT=74" && restored fsize
screen fsize | grep -qF "fsize.trace: File too large" || fail "fsize: the reason is not shown"
wait_for full "EXIT=74" && restored full
screen full | grep -qF "/dev/full: No space left on device" || fail "full: the reason is not shown"

tmux_end
