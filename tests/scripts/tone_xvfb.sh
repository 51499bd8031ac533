#!/usr/bin/env bash
# The speaker through SDL's disk audio driver: `g` on the starting cursor
# cell 1 is an illegal placement and sounds 800 Hz for 200 ms; `q` quits.
# The raw samples (signed 16-bit mono at 48000 Hz, the format the host opens)
# must hold exactly one tone of that pitch and length.
#
# Usage: tone_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: tone_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "tone_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin tone_xvfb

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$XVFB_WORK/speaker.raw"
korvane_start "$exe" --scale=1
expect_board

press g
sleep 1
press q
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after q, not 0"
[ -s "$SDL_DISKAUDIOFILE" ] || fail "no audio was written"

# Runs of loud samples are tones (a square wave stays at full level between
# its edges); report each run's length in ms and its pitch from the sign
# changes inside it.
tones=$(od -An -v -t d2 -w2 "$SDL_DISKAUDIOFILE" | awk -v rate=48000 '
    function finish() {
        if (n > 10) printf "%.1f %.1f\n", n * 1000 / rate, changes / 2 / (n / rate)
        n = 0; changes = 0; last = 0
    }
    {
        s = $1 + 0
        if (s >= 2000 || s <= -2000) {
            sign = s > 0 ? 1 : -1
            if (n > 0 && sign != last) changes++
            last = sign; n++
        } else if (n > 0) {
            finish()
        }
    }
    END { finish() }')
count=$(printf '%s\n' "$tones" | grep -c .)
[ "$count" -eq 1 ] || fail "expected one tone, found $count (ms Hz): $(echo $tones)"
read -r ms hz <<<"$tones"
# The tone keeps its length in samples however late the disk driver's
# thread takes them, so it is never shorter than the game held it; it can be
# longer by what the machine's load adds to the game's wait, and by the
# driver's pace (a 512-sample block, 10.7 ms, per sleep of 10 ms), but it
# ends long before the quit a second later.
awk -v ms="$ms" 'BEGIN { exit !(ms >= 199 && ms <= 600) }' || fail "the tone lasted $ms ms, not 200"
awk -v hz="$hz" 'BEGIN { exit !(hz >= 780 && hz <= 820) }' || fail "the tone was $hz Hz, not 800"
echo "tone_xvfb: ok ($ms ms at $hz Hz)"
