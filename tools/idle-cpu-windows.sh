#!/usr/bin/env bash
# Benchmark (not a test): the CPU the window uses while the player does
# nothing at the board, the Windows program under Wine beside the native
# program, each on a private Xvfb for SECONDS: user + system time from
# /proc as a percentage of one core; under Wine the program's own and its
# wineserver's (which carries its window's messages), in a private prefix.
# No budget: the figures only.
#
# Usage: tools/idle-cpu-windows.sh WINDOWS-BUILD PATH-TO-KORVANE [SECONDS]   (default 10)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/scripts/lib/xvfb.sh"
windows=$(cd "${1:?usage: idle-cpu-windows.sh WINDOWS-BUILD PATH-TO-KORVANE [SECONDS]}" && pwd)
native=${2:?usage: idle-cpu-windows.sh WINDOWS-BUILD PATH-TO-KORVANE [SECONDS]}
seconds=${3:-10}
xvfb_begin idle-cpu-windows
export SDL_AUDIODRIVER=dummy WINEDEBUG=-all WINEPREFIX=$XVFB_WORK/wine
trap '/usr/lib/wine/wineserver -k 2>/dev/null; xvfb_cleanup' EXIT
hz=$(getconf CLK_TCK)

ticks() {  # ticks PID...: user + system ticks of them all
    local pid sum=0
    for pid in "$@"; do
        sum=$((sum + $(sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }')))
    done
    echo "$sum"
}
# Idle at the board for `seconds`, the processes PID... measured.
spell() {  # spell WHAT PID...
    local what=$1
    shift
    local t0 n0 t1 n1
    t0=$(ticks "$@")
    n0=$(date +%s%N)
    sleep "$seconds"
    t1=$(ticks "$@")
    n1=$(date +%s%N)
    awk -v t=$((t1 - t0)) -v hz="$hz" -v ns=$((n1 - n0)) -v what="$what" \
        'BEGIN { printf "%-34s %5.2f %% of one core over %.1f s (%d ticks)\n", what ":", 100 * (t / hz) / (ns / 1e9), ns / 1e9, t }'
}
board() {
    window_wait 60
    park_pointer_on_cell_1
    expect_pixels 30 "the board with the cursor on cell 1" "54 239 0000AA"
    sleep 1
}

KORVANE_LIMIT=$((seconds + 60)) korvane_start "$native" --scale=1 --no-journal
board
spell "native window, idle at the board" "$(pgrep -P "$KORVANE_PID")"
press q
korvane_wait_exit 10

/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
KORVANE_LIMIT=$((seconds + 90)) korvane_start /usr/lib/wine/wine64 "$windows/game/korvane.exe" \
    --scale=1 --no-journal
board
game=$(pgrep -P "$KORVANE_PID")
# The prefix's wineserver works in /tmp/.wine-UID/server-DEVICE-INODE of it.
dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
server=
for p in $(pgrep wineserver); do
    [ "$(basename "$(readlink "/proc/$p/cwd")")" = "$dir" ] && server=$p
done
[ -n "$server" ] || fail "no wineserver of the prefix"
spell "Wine: korvane.exe" "$game"
spell "Wine: korvane.exe and wineserver" "$game" "$server"
press q
korvane_wait_exit 20
