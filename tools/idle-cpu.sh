#!/usr/bin/env bash
# Benchmark (not a test): how much of one processor core korvane uses while
# it sits idle at the board in its window. Starts a private Xvfb, runs the
# game on the default SDL host, waits until the board is shown, measures the
# process's CPU time (user + system, from /proc) over an idle interval,
# prints it as a percentage of one core and quits the game. Target: under 2 %.
#
# Usage: tools/idle-cpu.sh [PATH-TO-KORVANE] [SECONDS]   (defaults: build/korvane, 10)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/scripts/lib/xvfb.sh"

exe=${1:-$here/../build/korvane}
seconds=${2:-10}
[ -x "$exe" ] || { echo "idle-cpu: $exe is not an executable (build first, or pass its path)" >&2; exit 1; }
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "idle-cpu: SECONDS must be a whole number of seconds" >&2; exit 1; }
xvfb_begin idle-cpu

KORVANE_LIMIT=$((seconds + 60)) korvane_start "$exe" --scale=1
window_wait 20
park_pointer_on_cell_1
expect_pixels 15 "the board with the cursor on cell 1" "54 239 0000AA"
sleep 1  # let start-up settle

# korvane runs under `timeout`; measure the game itself.
pid=$(ps -o pid= --ppid "$KORVANE_PID" | awk 'NR == 1 { print $1 }')
[ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || fail "cannot find the korvane process"
cpu_ticks() {
    # Fields after the command name: state is field 3, utime 14, stime 15.
    sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'
}
hz=$(getconf CLK_TCK)

start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)

percent=$(awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
    'BEGIN { printf "%.2f", 100 * (t / hz) / (ns / 1e9) }')
echo "idle CPU: $percent % of one core over $seconds s ($((end_ticks - start_ticks)) ticks at $hz Hz; target: under 2 %)"

press q
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after q, not 0"
