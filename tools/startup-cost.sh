#!/usr/bin/env bash
# Benchmark (not a test): what starting the executable costs when it opens
# no window: `korvane --version` against /bin/true, run side by side (each
# pair back to back, RUNS pairs), wall time from spawn to exit, medians;
# and the instructions of one `korvane --version` (valgrind's callgrind),
# nearly all of them the dynamic loader's. Goals: at most 3 times /bin/true,
# at most 4 M instructions. Also the shared libraries a headless run maps.
#
# Usage: tools/startup-cost.sh [PATH-TO-KORVANE] [RUNS]   (defaults: build/korvane, 300)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../build/korvane}
runs=${2:-300}
[ -x "$exe" ] || { echo "startup-cost: $exe is not an executable (build first, or pass its path)" >&2; exit 1; }

python3 - "$exe" "$runs" <<'PY'
import os, statistics, sys, time
exe, runs = sys.argv[1], int(sys.argv[2])
devnull = os.open(os.devnull, os.O_WRONLY)
def once(argv):
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    os.waitpid(pid, 0)
    return (time.perf_counter_ns() - start) / 1e6
game, true = [], []
for _ in range(runs):
    game.append(once([exe, "--version"]))
    true.append(once(["/bin/true"]))
g, t = statistics.median(game), statistics.median(true)
print(f"korvane --version: median {g:.2f} ms; /bin/true: median {t:.2f} ms; "
      f"{g / t:.1f} times (goal: at most 3), {runs} pairs side by side")
PY
if command -v valgrind >/dev/null; then
    log=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$exe" --version >/dev/null 2>"$log" || true
    total=$(sed -n 's/^==[0-9]*== Collected : //p' "$log")
    rm -f "$log"
    echo "korvane --version: $(awk -v n="$total" 'BEGIN { printf "%.2f", n / 1e6 }') M instructions (goal: at most 4 M)"
fi
# The libraries a headless run maps (it waits for input that never comes
# while /proc is read).
fifo=$(mktemp -u)
mkfifo "$fifo"
"$exe" --host=headless --script=/dev/stdin <"$fifo" >/dev/null 2>&1 &
pid=$!
exec 3>"$fifo"
sleep 0.5
libs=$(awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u)
exec 3>&-
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
rm -f "$fifo"
echo "a headless run maps $(wc -l <<<"$libs") shared libraries, $(grep -c -i sdl <<<"$libs" || true) of them SDL's"
