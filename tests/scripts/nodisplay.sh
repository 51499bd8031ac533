#!/usr/bin/env bash
# No display at all (no X server, no Wayland): the SDL host cannot open a
# window, so the graphics start fails and the game ends through its graphics
# error, exactly as with no graphics adapter (--adapter=none on the headless
# host), instead of running on unseen in SDL's offscreen driver. Standard
# error holds one line saying no display could be opened, and not a word
# from the graphics libraries.
#
# Usage: nodisplay.sh PATH-TO-KORVANE
set -u
exe=${1:?usage: nodisplay.sh PATH-TO-KORVANE}
fail() {
    echo "nodisplay: FAIL: $*" >&2
    exit 1
}
[ -x "$exe" ] || fail "$exe is not an executable"
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-nodisplay.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config

env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    SDL_AUDIODRIVER=dummy \
    timeout -k 5 20 "$exe" >"$work/sdl.out" 2>"$work/sdl.err"
sdl_status=$?
[ $sdl_status -eq 124 ] && fail "still running after 20 s without a display"
timeout -k 5 20 "$exe" --host=headless --adapter=none --frozen-time >"$work/none.out" 2>/dev/null
none_status=$?

grep -q "Graphics Problem" "$work/sdl.out" || fail "no graphics error printed: $(cat "$work/sdl.out")"
cmp -s "$work/sdl.out" "$work/none.out" ||
    fail "output differs from a run without an adapter: $(cat "$work/sdl.out")"
[ "$(wc -l <"$work/sdl.err")" -eq 1 ] && grep -q '^korvane: no display could be opened: ' "$work/sdl.err" ||
    fail "stderr is not the one line about the display: $(head -n 3 "$work/sdl.err")"
[ $sdl_status -eq $none_status ] ||
    fail "exit status $sdl_status, not $none_status as without an adapter"
echo "nodisplay: ok (status $sdl_status)"
