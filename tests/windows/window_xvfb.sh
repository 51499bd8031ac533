#!/usr/bin/env bash
# The Windows program's window under Wine on a private Xvfb: it opens at
# 640 x 480 with --scale=1 and shows the board; a click and keys typed with
# xdotool play moves, and each position, the computer's answer included, is
# exactly the picture the native headless host draws for the same input;
# the banner goes to standard output as on Linux; `q` ends it with status 0.
# (The journal is tested in resume_xvfb.sh, which keeps the games alone.)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../scripts/lib/two_moves.sh"
xvfb_begin window_xvfb
own_wine_prefix "$XVFB_WORK"

two_moves_drawn "$KORVANE_EXE_NATIVE"
KORVANE_LIMIT=120 korvane_start "$WINE" "$KORVANE_EXE_WINDOWS" --scale=1 --no-journal
two_moves_played 15

press q
korvane_wait_exit 20
[ "$KORVANE_STATUS" -eq 0 ] || fail "exit status $KORVANE_STATUS after the quit key, not 0"
[ "$(cat "$XVFB_WORK/korvane.out")" = "$(printf '\nKORVANE Version 0.93\nType ? during game for help....')" ] ||
    fail "standard output: $(od -c "$XVFB_WORK/korvane.out" | head -n 5)"
[ -s "$XVFB_WORK/korvane.err" ] && fail "standard error: $(cat "$XVFB_WORK/korvane.err")"
echo "window_xvfb: ok"
