#!/usr/bin/env bash
# Benchmark (not a test): the whole suite's wall time once built, on every
# core (four tests to a core, as make test runs them) and on the first two
# alone (taskset -c 0,1, ctest -j 8), as on a small CI machine.
#
# Usage: tools/suite-time.sh [BUILD-DIR]   (default: build)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
[ -f "$build/CTestTestfile.cmake" ] || { echo "suite-time: no tests in $build (make test builds them)" >&2; exit 1; }
cores=$(nproc)
run() {  # run LABEL [taskset ...] -- JOBS
    local label=$1 jobs=$2
    shift 2
    local start end summary
    start=$(date +%s%N)
    summary=$(cd "$build" && "$@" ctest -j "$jobs" 2>&1 | grep -E "tests passed|tests failed")
    end=$(date +%s%N)
    echo "$label: $(awk -v ns=$((end - start)) 'BEGIN { printf "%.1f", ns / 1e9 }') s (ctest -j $jobs; $summary)"
}
run "on $cores cores" $((4 * cores))
run "on two cores (taskset -c 0,1)" 8 taskset -c 0,1
