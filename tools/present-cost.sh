#!/usr/bin/env bash
# Benchmark (not a test): the cost of showing the board in the window, for
# each way of drawing it and each window size, under a private Xvfb whose
# screen holds the largest size (tools/present_cost.cpp says what is timed).
#
# Usage: tools/present-cost.sh [BUILD-DIR] [--repeat=N] [WxH...]   (default: build)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/scripts/lib/xvfb.sh"

build=${1:-$here/../build}
shift || true
tool=$build/present_cost
[ -x "$tool" ] || { echo "present-cost: $tool is not an executable (build first)" >&2; exit 1; }
XVFB_SCREEN=${XVFB_SCREEN:-3840x2160x24} xvfb_begin present-cost
echo "screen ${XVFB_SCREEN:-3840x2160x24}"
"$tool" "$@" || fail "the benchmark failed"
