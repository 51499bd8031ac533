#!/usr/bin/env bash
# The headless host under Wine plays the reference games to the same bytes
# as the native program: the demo to its end on each adapter, games at each
# level by the mouse and by the keyboard, a game recorded in the window,
# with their traces, their shots, their screenshots, their output and their
# status; and the bench's computer plays the same moves (its signature).
set -u
source "$(dirname "$0")/lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)
work_begin replay_same

# The demo on each adapter, with the epochs the native suite uses.
printf 'wait 2500\nkey +\nwait 150000\nshot end.png\nwait 700\nkey x\n' >"$WORK/demo.txt"
for c in vga:87 ega:61 herc:31; do
    same_runs "demo-${c%:*}" "$WORK/demo.txt" --host=headless --script=demo.txt \
        --adapter="${c%:*}" --no-mouse --epoch="${c#*:}" --trace=run.trace --screenshot=last.png
done

# At each level: clicks swept over the board, row by row, then keys that
# move the cursor and place, a take-back and the help screen, each script
# long enough for the computer to answer many times.
for level in 1 2 3 4; do
    script=$WORK/level$level.txt
    {
        printf 'wait 2500\nkey %s\nwait 300\n' "$level"
        for sweep in 1 2 3; do
            for y in 20 45 70 95 120 145 170; do
                for x in $(seq 30 48 620); do
                    printf 'mouse %d %d\nwait 20\npress left\nwait 20\nrelease left\nwait 300\n' "$x" "$y"
                done
            done
            printf 'text hhhgbbg\nwait 600\nkey t\nwait 400\n'
        done
        printf 'key ?\nwait 500\nshot help.png\nkey x\nwait 500\nshot board.png\nkey q\n'
    } >"$script"
    same_runs "level$level" "$script" --host=headless --script="$(basename "$script")" \
        --trace=run.trace --screenshot=last.png --epoch=$((level * 7))
done

# Names that are not ASCII.
cp "$WORK/demo.txt" "$WORK/démo-ü.txt"
same_runs utf8-names "$WORK/démo-ü.txt" --host=headless --script="démo-ü.txt" --no-mouse \
    --epoch=87 --trace="trace-ü.txt" --screenshot="écran.png"

# A game recorded in the window, replayed.
same_runs recorded "$src/tests/scripts/fixtures/recorded-game.rec" --host=headless \
    --script=recorded-game.rec --trace=run.trace --screenshot=last.png

# The bench's self-play at every pairing of levels.
signature=$(cd "$WORK" && timeout 300 "$WINE" "$KORVANE_BENCH_WINDOWS" | tail -n 1 | tr -d '\r')
[ "$signature" = "signature: 2f0d843f" ] || fail "the bench under Wine says '$signature'"
echo "replay_same: ok"
