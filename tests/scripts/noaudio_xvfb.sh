#!/usr/bin/env bash
# No sound device: with an audio driver that cannot open, and with ALSA
# asked for a card that is not there (as on a machine without a sound card,
# where ALSA writes a screen of "ALSA lib ..." lines), the game in the real
# window plays on silently. `g` on the starting cell 1 is refused with the
# 800 Hz tone, `t` there is a blocked move with the short tone; after both
# the cursor still answers `h` (cell 2), and `q` ends the program with
# status 0, the start-up banner the only output and one line on stderr,
# once, saying there is no sound.
#
# Usage: noaudio_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: noaudio_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "noaudio_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin noaudio_xvfb

# The cursor dot (solid colour 1 on an empty cell) on cell 1, then on cell 2.
BLUE=0000AA BLACK=000000
silent_game() {  # silent_game NAME VAR=VALUE...
    local name=$1
    shift
    korvane_start env "$@" "$exe" --scale=1
    window_wait 20
    park_pointer_on_cell_1
    expect_pixels 15 "$name: the board with the cursor on cell 1" "54 239 $BLUE" "100 239 $BLACK"
    press g t
    sleep 1
    press h
    expect_pixels 10 "$name: the cursor on cell 2 after the tones" "54 239 $BLACK" "100 239 $BLUE"

    press q
    korvane_wait_exit 10
    [ "$KORVANE_STATUS" -eq 0 ] || fail "$name: exit status $KORVANE_STATUS after q, not 0"
    banner=$'\nKORVANE Version 0.93\nType ? during game for help....'
    [ "$(cat "$XVFB_WORK/korvane.out")" = "$banner" ] ||
        fail "$name: unexpected output: $(cat "$XVFB_WORK/korvane.out")"
    [ "$(wc -l <"$XVFB_WORK/korvane.err")" = 1 ] &&
        grep -q '^korvane: no sound device could be opened (.*); playing silently$' "$XVFB_WORK/korvane.err" ||
        fail "$name: not one line on stderr saying there is no sound: $(head -n 5 "$XVFB_WORK/korvane.err")"
}

silent_game "no such driver" SDL_AUDIODRIVER=nonexistent
silent_game "ALSA without its card" SDL_AUDIODRIVER=alsa AUDIODEV=hw:99
echo "noaudio_xvfb: ok"
