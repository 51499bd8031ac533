#!/usr/bin/env bash
# Benchmark (not a test): how much of one processor core korvane uses in its
# window while the player does nothing, under a private Xvfb, in three
# spells: idle at the board; with a tone sounding (g on the opening cursor
# cell is refused with 800 Hz for 200 ms, pressed again every 250 ms); and
# while the computer thinks (the demo, where it plays both sides with its
# pauses). CPU time (user + system, from /proc) over each spell, as a
# percentage of one core. Target: under 1 % in each.
#
# The speaker plays through SDL's disk audio driver into /dev/null unless
# SDL_AUDIODRIVER names another, so the audio thread runs as with a sound
# card (a machine without one would open no device at all).
#
# Usage: tools/idle-cpu.sh [PATH-TO-KORVANE] [SECONDS]   (defaults: build/korvane, 10 per spell)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/scripts/lib/xvfb.sh"

exe=${1:-$here/../build/korvane}
seconds=${2:-10}
[ -x "$exe" ] || { echo "idle-cpu: $exe is not an executable (build first, or pass its path)" >&2; exit 1; }
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "idle-cpu: SECONDS must be a whole number of seconds" >&2; exit 1; }
xvfb_begin idle-cpu

if [ -z "${SDL_AUDIODRIVER:-}" ]; then
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
fi
KORVANE_LIMIT=$((3 * seconds + 60)) korvane_start "$exe" --scale=1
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

# Measures a spell of `seconds` while the command given (if any) runs.
spell() {
    local what=$1
    shift
    local start_ticks start_ns end_ticks end_ns deadline
    start_ticks=$(cpu_ticks)
    start_ns=$(date +%s%N)
    if [ $# -gt 0 ]; then
        deadline=$((start_ns + seconds * 1000000000))
        while [ "$(date +%s%N)" -lt "$deadline" ]; do "$@"; done
        sleep 0.1
    else
        sleep "$seconds"
    fi
    end_ticks=$(cpu_ticks)
    end_ns=$(date +%s%N)
    local percent
    percent=$(awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
        'BEGIN { printf "%.2f", 100 * (t / hz) / (ns / 1e9) }')
    printf '%-28s %5s %% of one core over %s s (%d ticks at %s Hz; target: under 1 %%)\n' \
        "$what:" "$percent" "$(awk -v ns=$((end_ns - start_ns)) 'BEGIN { printf "%.1f", ns / 1e9 }')" \
        $((end_ticks - start_ticks)) "$hz"
}

refused_tone() {
    timeout 5 xdotool key g || fail "xdotool could not type g"
    sleep 0.25
}

echo "audio: SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
spell "idle at the board"
spell "a tone sounding (800 Hz)" refused_tone
sleep 4  # the speaker's device closes after three quiet seconds
shot "$XVFB_WORK/before-demo.png"
press plus
sleep 1
spell "the computer thinking (demo)"
shot "$XVFB_WORK/in-demo.png"
changed=$(compare -metric AE "$XVFB_WORK/before-demo.png" "$XVFB_WORK/in-demo.png" null: 2>&1)
[ "${changed%% *}" != 0 ] || fail "the board did not change: the demo did not play"

press q
korvane_wait_exit 15
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after q, not 0"
