#!/usr/bin/env bash
# The terminal's looks in tmux, symbols in 24-bit colour, each after a
# placement and the computer's answer: the colours at every circle's centre
# of the captured screen (drawn by tools/ansi2png.py), measured by
# contrast_measure against the board the run's recording replays to.
#   contrast80, contrast160  --contrast at 80 x 24 and 160 x 50: the
#            player's, the computer's and the empty cells at least 3:1 apart
#            in WCAG contrast, as seen and for the three common
#            colour-vision deficiencies;
#   plain160 the default look at 160 x 50 (both sides in the PC's blue, one
#            hatched, one dotted): the mean colours of the terminal's cells
#            at the two sides' centres at least 28 apart in sRGB, and each
#            side's at least 28 from an empty cell's (the two sides were 20
#            apart when the picture alone showed them).
#
# Usage: contrast_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin contrast_tmux "${1:?usage: contrast_tmux.sh PATH-TO-KORVANE}"
measure=$(dirname "$KORVANE")/contrast_measure
[ -x "$measure" ] || { fail "no $measure"; tmux_end; }
python=$(command -v /usr/bin/python3 || command -v python3)

run() {  # run NAME COLUMNSxROWS OPTIONS...
    local name=$1 size=$2
    shift 2
    TMUX_SIZE=$size start "$name" COLORTERM=truecolor -- --host=term --term-mode=symbols --no-mouse \
        --no-journal "--record=$TMUX_WORK/$name.rec" "$@"
}
run contrast80 80x24 --contrast
run contrast160 160x50 --contrast
run plain160 160x50

opening="You go first. It's your turn."
for name in contrast80 contrast160 plain160; do
    wait_for "$name" "$opening" || continue
    keys "$name" h h h h h h h g
done
sleep 2
for name in contrast80 contrast160 plain160; do
    screen "$name" | grep -qF "It's your turn" || { fail "$name: the computer did not answer"; continue; }
    case $name in *80) cols=80 rows=24 ;; *) cols=160 rows=50 ;; esac
    screen_ansi "$name" >"$TMUX_WORK/$name.ansi"
    "$python" "$(dirname "$0")/../../tools/ansi2png.py" "$TMUX_WORK/$name.ansi" \
        "$TMUX_WORK/$name.png" "$cols" "$rows"
    keys "$name" q
    wait_for "$name" "EXIT=0"
    case $name in
        contrast*) at_least=3 ;;
        *) at_least=0 ;;
    esac
    "$measure" "$TMUX_WORK/$name.rec" "$TMUX_WORK/$name.png" term "$cols" "$rows" - 0 "$at_least" \
        >"$TMUX_WORK/$name.measured" ||
        fail "$name: the circles are closer than $at_least:1: $(cat "$TMUX_WORK/$name.measured")"
    echo "contrast_tmux: $name:"
    sed 's/^/    /' "$TMUX_WORK/$name.measured"
done
for pair in "yours / the computer's" "yours / empty" "the computer's / empty"; do
    apart=$(grep -F "$pair:" "$TMUX_WORK/plain160.measured" | sed -n 's/.*mean colours \([0-9]*\) apart$/\1/p')
    [ -n "$apart" ] && [ "$apart" -ge 28 ] ||
        fail "plain160: $pair only ${apart:-?} apart in mean colour, not 28"
done

tmux_end
