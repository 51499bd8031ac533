#!/usr/bin/env bash
# Benchmark (not a test): the terminal host in a real terminal emulator
# (tmux on a private socket, 160 x 50), waiting at the board, moving the
# cursor, then playing a demo game (the computer on both sides at the
# game's own pace). Measures
# the process's CPU time (user + system, from /proc) over each interval as
# a percentage of one core, and the bytes it sent the terminal meanwhile
# (from its --term-log). Targets: waiting under 1 % and nothing sent; the
# demo under 3 %.
#
# Usage: tools/term-idle-cpu.sh [PATH-TO-KORVANE] [SECONDS]   (defaults: build/korvane, 10)
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:-$here/../build/korvane}")
seconds=${2:-10}
[ -x "$exe" ] || { echo "term-idle-cpu: $exe is not an executable (build first)" >&2; exit 1; }
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "term-idle-cpu: SECONDS must be whole seconds" >&2; exit 1; }
command -v tmux >/dev/null || { echo "term-idle-cpu: tmux is not installed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-term-idle.XXXXXX")
socket="korvane-idle-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

tmux -L "$socket" -f /dev/null new-session -d -x 160 -y 50 -s idle \
    "echo \$\$ > $work/pid; exec $exe --host=term --no-config --term-mode=symbols --term-log=$work/log"
for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p -t idle 2>/dev/null | grep -q "You go first" && break
    sleep 0.1
done
tmux -L "$socket" capture-pane -p -t idle | grep -q "You go first" ||
    { echo "term-idle-cpu: the board never showed" >&2; exit 1; }
sleep 1  # let start-up settle
pid=$(cat "$work/pid")
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
sent() { awk '$2 == "out" { n += $3 } END { print n + 0 }' "$work/log"; }
hz=$(getconf CLK_TCK)

# measure LABEL TARGET: the CPU and bytes over the next SECONDS.
measure() {
    local start_ticks start_sent start_ns end_ticks end_sent end_ns percent
    start_ticks=$(cpu_ticks)
    start_sent=$(sent)
    start_ns=$(date +%s%N)
    sleep "$seconds"
    end_ticks=$(cpu_ticks)
    end_sent=$(sent)
    end_ns=$(date +%s%N)
    percent=$(awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
        'BEGIN { printf "%.2f", 100 * (t / hz) / (ns / 1e9) }')
    echo "terminal host $1: $percent % of one core over $seconds s ($((end_ticks - start_ticks)) ticks at $hz Hz), $((end_sent - start_sent)) bytes sent (targets: $2)"
}
measure waiting "under 1 %, none"

# Key to screen: a cursor key sent through tmux (h and f, right and left in
# turn) until tmux's screen shows the change, ten times; polled with
# capture-pane, so each figure includes a few ms of tmux's own.
latencies=()
for i in $(seq 10); do
    before=$(tmux -L "$socket" capture-pane -e -p -t idle)
    key=h
    [ $((i % 2)) = 0 ] && key=f
    start_ns=$(date +%s%N)
    tmux -L "$socket" send-keys -t idle "$key"
    for _ in $(seq 500); do
        [ "$(tmux -L "$socket" capture-pane -e -p -t idle)" != "$before" ] && break
    done
    latencies+=($((($(date +%s%N) - start_ns) / 1000000)))
    sleep 0.5
done
sorted=$(printf '%s\n' "${latencies[@]}" | sort -n | tr '\n' ' ')
echo "terminal host key to screen in tmux: ${sorted}ms (ten cursor moves, sorted)"

tmux -L "$socket" send-keys -t idle +
sleep 1
measure "in a demo game" "under 3 %"
tmux -L "$socket" send-keys -t idle q
