#!/usr/bin/env bash
# A flood of keys in a real terminal (tmux): 2000 `g` on the opening cursor
# cell, typed in bursts over two seconds while the game refuses each one it
# takes with a tone. As in the PC's own keyboard buffer, at most 15 keys wait
# for the game and the rest are dropped, so the game takes new keys again
# within seconds and quits on `q`. The run was recorded: the recording holds
# exactly the keys the game took (one refusal each), and replays headless to
# the same run.
#
# Usage: term_flood_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
tmux_begin term_flood_tmux "${1:?usage: term_flood_tmux.sh PATH-TO-KORVANE}"

rec=$TMUX_WORK/flood.rec
start flood -- --host=term "--term-log=$TMUX_WORK/flood.log" "--record=$rec" \
    "--trace=$TMUX_WORK/flood.trace"
wait_for flood "You go first. It's your turn." || tmux_end

burst=$(printf 'g%.0s' $(seq 100))
for _ in $(seq 20); do
    keys flood -l "$burst"
    sleep 0.1
done
wait_log flood "tone 800 " || tmux_end

# Without a bound the game would be refusing placements for minutes; with
# one it takes `q` some seconds after the flood (20 s leaves a wide margin).
ended=
for _ in $(seq 40); do
    keys flood q
    sleep 0.5
    if screen flood | grep -q "^EXIT="; then
        ended=$(screen flood | grep "^EXIT=")
        break
    fi
done
[ -n "$ended" ] || fail "flood: the game did not take q within 20 s of the flood"
[ "$ended" = "EXIT=0" ] || fail "flood: ended with $ended, not EXIT=0"

taken=$(grep -c '^key g$' "$rec")
refused=$(grep -c ' tone 800 ' "$TMUX_WORK/flood.trace")
[ "$taken" -ge 15 ] && [ "$taken" -lt 200 ] ||
    fail "flood: the recording holds $taken of the 2000 keys, not some dozens"
[ "$refused" = "$taken" ] ||
    fail "flood: $refused placements refused, but $taken keys recorded"
grep -qx 'key q' "$rec" || fail "flood: the recording has no 'key q'"

"$KORVANE" --host=headless --script="$rec" --trace="$TMUX_WORK/replay.trace" \
    >"$TMUX_WORK/replay.out" 2>&1
status=$?
[ "$status" = 0 ] || fail "flood: the replay ended with $status: $(head -n 3 "$TMUX_WORK/replay.out")"
events() { cut -d' ' -f2- "$1"; }
diff <(events "$TMUX_WORK/flood.trace") <(events "$TMUX_WORK/replay.trace") >"$TMUX_WORK/diff" ||
    fail "flood: the replay's trace differs: $(head -n 10 "$TMUX_WORK/diff")"
tmux_end
