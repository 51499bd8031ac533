#!/usr/bin/env bash
# A game in the real window to its end: the demo plays both sides, the end
# display asks for a key (its message line exactly the picture the headless
# host draws for it), and a key ends the program with "Thanks for playing"
# and status 1. The computer's own side is put at level 2 once the demo has
# started, so that only the other side pauses to let its moves be followed
# and the game lasts half as long. (game_moves_xvfb.sh plays moves beside it.)
#
# Usage: game_end_xvfb.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/xvfb.sh"

exe=${1:?usage: game_end_xvfb.sh PATH-TO-KORVANE}
[ -x "$exe" ] || { echo "game_end_xvfb: FAIL: $exe is not an executable" >&2; exit 1; }
xvfb_begin game_end_xvfb

# The end display's prompt on the message line, from a headless demo game:
# its trace says when the prompt is first drawn; a second run takes a
# picture then, and its bottom 16 rows are the prompt as the window shows it.
demo=("wait 2100" "key +" "wait 50" "key 2")
printf '%s\n' "${demo[@]}" "wait 600000" "key x" >"$XVFB_WORK/demo.script"
"$exe" --host=headless --frozen-time --no-mouse --script="$XVFB_WORK/demo.script" \
    --trace="$XVFB_WORK/demo.trace" >/dev/null 2>&1
prompt_at=$(awk '/outtext .* "Hit any key to continue"/ { print $1; exit }' "$XVFB_WORK/demo.trace")
[ -n "$prompt_at" ] || fail "the headless demo game never asked for a key"
printf '%s\n' "${demo[@]}" "wait $((prompt_at - 2150 + 10))" "shot $XVFB_WORK/prompt.png" \
    "key x" >"$XVFB_WORK/prompt.script"
"$exe" --host=headless --frozen-time --no-mouse --script="$XVFB_WORK/prompt.script" >/dev/null 2>&1
strip=640x16+0+464  # the message line
convert "$XVFB_WORK/prompt.png" -crop "$strip" +repage "$XVFB_WORK/prompt-strip.png" ||
    fail "cannot crop the prompt"

export SDL_AUDIODRIVER=dummy
KORVANE_LIMIT=300 korvane_start "$exe" --scale=1
expect_board

press plus 2
expect_picture 240 "the end display's prompt" "$XVFB_WORK/prompt-strip.png" "$strip"
press x
korvane_wait_exit 10
[ "$KORVANE_STATUS" -eq 1 ] || fail "exit status $KORVANE_STATUS after the end of the game, not 1"
out=$(cat "$XVFB_WORK/korvane.out")
[[ $out == *$'\nThanks for playing' ]] || fail "the game did not end with Thanks for playing: $out"
echo "game_end_xvfb: ok"
