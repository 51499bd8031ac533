#!/usr/bin/env bash
# Keys typed into the real window while --resume replays the journal count
# as live keys do: of 14, 15 or 30 typed, at most 15 reach the game, and the
# keyboard works on afterwards (t, b and q, the last ending the game).
#
# Usage: catch_up_keys_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"
source "$(dirname "$0")/lib/catch_up_keys.sh"

exe=${1:?usage: catch_up_keys_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "catch_up_keys_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin catch_up_keys_xvfb
export SDL_AUDIODRIVER=dummy
state=$XDG_STATE_HOME/korvane

for n in 14 15 30; do
    rm -rf "$state"
    slow_journal "$state"
    KORVANE_LIMIT=$((CATCH_UP_LIMIT + 60)) korvane_start "$exe" --scale=1 --no-mouse --resume \
        "--trace=$XVFB_WORK/resumed$n.trace"
    window_wait 20
    timeout 10 xdotool type --delay 1 "$(typed "$n")" || fail "$n: xdotool could not type"
    # Still catching up: nothing is shown before the handover.
    shot "$XVFB_WORK/typed.png"
    [ "$(pixel "$XVFB_WORK/typed.png" 320 240)" = 000000 ] ||
        fail "$n: the catch-up was over before the keys were typed"
    expect_pixels "$CATCH_UP_LIMIT" "$n: the board after the catch-up" "320 20 000000" "29-33 239 FFFFFF"
    expect_traced 20 "$n: the last key typed" "$XVFB_WORK/resumed$n.trace" "Switched to Level 3"
    press t b q
    korvane_wait_exit 20
    [ "$KORVANE_STATUS" -eq 0 ] || fail "$n: the game ended with $KORVANE_STATUS, not 0"
    kept=$(ls "$state"/*.rec 2>/dev/null)
    [ -f "$kept" ] || fail "$n: the game was not kept: $(ls "$state")"
    why=$(took_keys "$kept" "$n") || fail "$n: $why"
done
echo "catch_up_keys_xvfb: ok"
