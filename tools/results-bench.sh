#!/usr/bin/env bash
# Benchmark (not a test): what `korvane --results` takes over a full history,
# 50 kept games (the most the state directory keeps), each a whole game's
# journal as resume_bench makes it (84 moves) ending in its summary line, at
# the four levels. Wall time from spawn to exit, the median of RUNS runs;
# `--results=json` and `--games` beside it. Goal: --results at most 50 ms.
#
# Usage: tools/results-bench.sh [BUILD-DIRECTORY] [RUNS]   (defaults: build, 50)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-50}
exe=$build/korvane
[ -x "$exe" ] && [ -x "$build/resume_bench" ] ||
    { echo "results-bench: build first (make build), or pass the build directory" >&2; exit 1; }

state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
mkdir -m 700 "$state/korvane"
journal=$("$build/resume_bench" --journal)
for i in $(seq 1 50); do
    level=$((i % 4 + 1))
    player=$((20 + i * 7 % 50))
    name=$(printf '2026-10-%02d_%02d0000_%d.rec' $((i % 28 + 1)) $((i % 24)) "$i")
    printf '%s\n# summary level=%d player=%d pc=%d end=finished\n' \
        "$journal" "$level" "$player" $((88 - player)) >"$state/korvane/$name"
done
bytes=$(cat "$state"/korvane/*.rec | wc -c)

XDG_STATE_HOME=$state python3 - "$exe" "$runs" "$bytes" <<'PY'
import os, statistics, sys, time
exe, runs, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
devnull = os.open(os.devnull, os.O_WRONLY)
def median_ms(args):
    times = []
    for _ in range(runs):
        start = time.perf_counter_ns()
        pid = os.posix_spawn(exe, [exe] + args, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
        _, status = os.waitpid(pid, 0)
        if status != 0:
            sys.exit(f"results-bench: korvane {' '.join(args)} failed ({status})")
        times.append((time.perf_counter_ns() - start) / 1e6)
    return statistics.median(times), max(times)
print(f"50 kept games, {size:,} bytes in all; wall time from spawn to exit, {runs} runs each:")
for args, goal in ((["--results"], " (goal: at most 50 ms)"), (["--results=json"], ""),
                   (["--games"], "")):
    med, worst = median_ms(args)
    print(f"  korvane {' '.join(args)}: median {med:.1f} ms, at most {worst:.1f} ms{goal}")
PY
