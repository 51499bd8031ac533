#!/usr/bin/env bash
# Only the window loads SDL (and the audio, X11 and Wayland libraries SDL
# brings): --version and --help load no SDL library at all (the dynamic
# loader's own account of the files it loads), a headless run and a run in
# the terminal (tmux) map none while they play (/proc/PID/maps), and the
# window, on a virtual X server, maps SDL: the module that holds it is
# found and loaded when a window is wanted.
#
# Usage: mapped_libraries_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=$(realpath "${1:?usage: mapped_libraries_xvfb.sh PATH-TO-KORVANE}")
[ -x "$exe" ] || { echo "mapped_libraries_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
command -v tmux >/dev/null || { echo "mapped_libraries_xvfb: FAIL: tmux is not installed" >&2; exit 1; }
xvfb_begin mapped_libraries_xvfb

sdl_libraries() { grep -E -o '[^ /]*(SDL|pulse|asound|X11|wayland)[^ /]*\.so[^ ]*' | sort -u; }

# What a process PID maps, once it is past its start.
mapped() { awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" 2>/dev/null | sort -u; }

for option in --version --help; do
    LD_DEBUG=files "$exe" "$option" >/dev/null 2>"$XVFB_WORK/loaded"
    grep -q "file=libc.so" "$XVFB_WORK/loaded" || fail "$option: no account of the files loaded"
    found=$(sdl_libraries <"$XVFB_WORK/loaded")
    [ -z "$found" ] || fail "$option loads $found"
done

# Headless: the script is read to its end before the game starts, so a
# script still being written keeps the run waiting, its libraries mapped.
mkfifo "$XVFB_WORK/script"
"$exe" --host=headless --script="$XVFB_WORK/script" >/dev/null 2>&1 &
headless=$!
exec 3>"$XVFB_WORK/script"
printf 'wait 100\n' >&3
sleep 0.5
mapped "$headless" >"$XVFB_WORK/headless.maps"
grep -q "libc.so" "$XVFB_WORK/headless.maps" || fail "cannot read the headless run's maps"
found=$(sdl_libraries <"$XVFB_WORK/headless.maps")
[ -z "$found" ] || fail "a headless run maps $found"
printf 'key q\n' >&3
exec 3>&-
wait "$headless"

# The terminal host, in tmux, at its board.
socket="korvane-mapped-$$"
tmux -L "$socket" -f /dev/null new-session -d -x 160 -y 50 "exec $exe --host=term"
for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p | grep -qF "You go first" && break
    sleep 0.1
done
term=$(tmux -L "$socket" list-panes -F '#{pane_pid}' | head -n 1)
mapped "$term" >"$XVFB_WORK/term.maps"
tmux -L "$socket" kill-server 2>/dev/null
grep -q "libchafa" "$XVFB_WORK/term.maps" || fail "cannot read the terminal run's maps"
found=$(sdl_libraries <"$XVFB_WORK/term.maps")
[ -z "$found" ] || fail "a run in the terminal maps $found"

# The window maps SDL.
export SDL_AUDIODRIVER=dummy
korvane_start "$exe" --scale=1
window_wait 20
game=$(ps -o pid= --ppid "$KORVANE_PID" | awk 'NR == 1 { print $1 }')
mapped "$game" >"$XVFB_WORK/window.maps"
grep -q "libSDL2" "$XVFB_WORK/window.maps" || fail "the window maps no SDL: $(cat "$XVFB_WORK/window.maps")"
press q
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 0 ] || fail "the window ended with $KORVANE_STATUS after the quit key, not 0"
echo "mapped_libraries_xvfb: ok"
