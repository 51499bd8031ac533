#!/usr/bin/env bash
# The window's contrast look (--contrast), under Xvfb, on VGA, EGA and
# Hercules: after a placement and the computer's answer, the colours at
# every circle's centre of a screenshot, measured by contrast_measure
# against the board the run's recording replays to, are at least 3:1 apart
# in WCAG contrast between the player's, the computer's and the empty cells,
# as seen and for the three common colour-vision deficiencies; and the run
# is the same game as without the look: its recording replays headless to
# the same trace, and --screenshot writes the screen as the game drew it.
#
# Usage: contrast_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: contrast_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "contrast_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
exe=$(realpath "$exe")
measure=$(dirname "$exe")/contrast_measure
[ -x "$measure" ] || { echo "contrast_xvfb: FAIL: no $measure" >&2; exit 1; }
xvfb_begin contrast_xvfb
export SDL_AUDIODRIVER=dummy

for adapter in vga ega herc; do
    rec=$XVFB_WORK/$adapter.rec
    korvane_start "$exe" --scale=1 --no-mouse --adapter=$adapter --contrast --record="$rec" \
        --trace="$XVFB_WORK/$adapter.trace" --screenshot="$XVFB_WORK/$adapter-drawn.png"
    window_wait 20
    # The opening's yellow, drawn in the look: the board is up.
    for _ in $(seq 100); do
        shot "$XVFB_WORK/$adapter.png"
        [ "$(pixel "$XVFB_WORK/$adapter.png" 330 240)" = ffff55 ] && break
        sleep 0.1
    done
    # Seven steps right and a placement (it encloses a circle), the
    # computer's answer at its level 4.
    press h h h h h h h g
    sleep 1.5
    shot "$XVFB_WORK/$adapter.png"
    press q
    korvane_wait_exit 20
    [ "$KORVANE_STATUS" -eq 0 ] || fail "$adapter: exit status $KORVANE_STATUS after q"

    "$measure" "$rec" "$XVFB_WORK/$adapter.png" 0 0 640 480 2 3 >"$XVFB_WORK/$adapter.measured" ||
        fail "$adapter: the look's circles are closer than 3:1: $(cat "$XVFB_WORK/$adapter.measured")"
    grep -q "^yours .*cells" "$XVFB_WORK/$adapter.measured" &&
        grep -q "^the computer's .*cells" "$XVFB_WORK/$adapter.measured" ||
        fail "$adapter: not both sides measured: $(cat "$XVFB_WORK/$adapter.measured")"
    echo "contrast_xvfb: $adapter:"
    sed 's/^/    /' "$XVFB_WORK/$adapter.measured"

    # The same game: the recording replays headless to the same events, and
    # the screenshot at the end is the screen as the game drew it.
    (cd "$XVFB_WORK" && "$exe" --host=headless "--script=$rec" --trace=$adapter-replay.trace \
        --screenshot=$adapter-replay.png >/dev/null 2>&1)
    diff <(cut -d' ' -f2- "$XVFB_WORK/$adapter.trace") \
        <(cut -d' ' -f2- "$XVFB_WORK/$adapter-replay.trace") >/dev/null ||
        fail "$adapter: the recording does not replay to the run"
    [ "$(compare -metric AE "$XVFB_WORK/$adapter-drawn.png" "$XVFB_WORK/$adapter-replay.png" null: 2>&1)" = 0 ] ||
        fail "$adapter: --screenshot is not the screen as the game drew it"
done
echo "contrast_xvfb: ok"
