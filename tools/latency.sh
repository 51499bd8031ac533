#!/usr/bin/env bash
# Benchmark (not a test): the game's real window under a private Xvfb,
# measured from outside by tools/latency/ (latency_probe): start-up beyond
# the game's own two seconds of dots, resident memory and threads after
# 10 s idle, and the time from an XTest key press that moves the cursor to
# the change of the window's pixels, median and 99th percentile.
#
# Usage: tools/latency.sh [BUILD-DIR] [PROBE-OPTIONS...]   (default: build)
#   PROBE-OPTIONS: --moves=N --idle=SECONDS --launches=N --fullscreen --size=WxH
#                  --gap-ms=MIN-MAX (between moves) --poll-us=N (between reads)
#   XVFB_SCREEN=3840x2160x24 sets the virtual screen; the environment (such
#   as SDL_RENDER_DRIVER) is the game's; KORVANE_ARGS are its options
#   (default: --scale=1).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/scripts/lib/xvfb.sh"

build=${1:-$here/../build}
shift || true
exe=$build/korvane
probe=$build/latency_probe
[ -x "$exe" ] || { echo "latency: $exe is not an executable (build first)" >&2; exit 1; }
[ -x "$probe" ] || {
    echo "latency: $probe is missing (it needs libx11-dev, libxext-dev and libxtst-dev)" >&2
    exit 1
}
xvfb_begin latency

# The cursor moves sound nothing; no sound device is needed.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
echo "screen ${XVFB_SCREEN:-1280x1024x24}, renderer: ${SDL_RENDER_DRIVER:-(default)}"
read -ra game_args <<<"${KORVANE_ARGS:---scale=1}"
"$probe" "$@" -- "$exe" "${game_args[@]}" || fail "the probe failed"
