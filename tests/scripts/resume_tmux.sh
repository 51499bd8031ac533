#!/usr/bin/env bash
# A game in the terminal, in tmux, whose pane is killed part-way through
# (the game gets SIGHUP) is kept in its journal, and --resume in a new pane
# goes on with it: the whole journal replayed headless is the killed run and
# then the resumed run, event for event. With a state directory that cannot
# be made, the game says so once and plays on; a journal that fills the disk
# part-way is given up, said once after the game, and the game plays on;
# resumed, it goes on from its last whole line. A link at a journal's name
# is not written through.
#
# Usage: resume_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/resumed.sh"
tmux_begin resume_tmux "${1:?usage: resume_tmux.sh PATH-TO-KORVANE}"
state=$TMUX_WORK/state/korvane

wait_trace() {  # wait_trace FILE TEXT COUNT
    local i
    for i in $(seq 200); do
        [ "$(grep -cF -- "$2" "$1" 2>/dev/null)" -ge "$3" ] && return 0
        sleep 0.1
    done
    fail "$1 never had '$2' $3 times"
    return 1
}

# A placement on cell 8 (seven steps right of cell 1), the computer's answer.
start killed -- --host=term --no-mouse "--trace=$TMUX_WORK/killed.trace"
if wait_for killed "You go first. It's your turn."; then
    keys killed 4 h h h h h h h g
    wait_trace "$TMUX_WORK/killed.trace" "It's your turn" 2
    pid=$(game_pid killed)
    tmux -L "$TMUX_SOCKET" kill-session -t killed
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the game outlived its pane"
fi
ls "$state"/*.journal >/dev/null 2>&1 || fail "no journal left in $state"

start resumed -- --host=term --no-mouse --resume "--trace=$TMUX_WORK/resumed.trace"
if wait_for resumed "It's your turn"; then
    keys resumed t y q
    wait_for resumed "EXIT=0"
    restored resumed
fi
kept=$(ls "$state"/*.rec 2>/dev/null)
if [ -f "$kept" ]; then
    "$KORVANE" --host=headless --script="$kept" --trace="$TMUX_WORK/replay.trace" >/dev/null 2>&1
    status=$?
    [ "$status" -eq 0 ] || fail "the replay of the whole journal ended with $status, not 0"
    handover=$(continues "$TMUX_WORK/killed.trace" "$TMUX_WORK/resumed.trace" "$TMUX_WORK/replay.trace") ||
        fail "$handover"
else
    fail "the resumed game is not kept: $(ls -la "$state")"
fi

# The state directory cannot be made (a file stands in its way).
touch "$TMUX_WORK/blocked"
start blocked XDG_STATE_HOME=$TMUX_WORK/blocked -- --host=term --no-mouse
if wait_for blocked "You go first. It's your turn."; then
    keys blocked q
    wait_for blocked "EXIT=0"
    screen blocked | grep -c 'korvane: the game is not kept (.*blocked/korvane: Not a directory); it plays on' |
        grep -qx 1 || fail "no single word of the state directory: $(screen blocked | grep korvane)"
fi

# The journal may grow to 1 KiB: the game plays past that and says at the end
# that it was not kept, once. The level keys (3 and 4 in turn) grow it, each
# sent once the game has shown the one before, so that none is dropped for
# want of room in the keyboard's buffer, the quit key after them included.
tmux -L "$TMUX_SOCKET" -f /dev/null new-session -d -x 160 -y 50 -s full \
    "trap '' INT XFSZ; ulimit -f 1; env XDG_STATE_HOME=$TMUX_WORK/full $KORVANE --host=term --no-mouse; echo EXIT=\$?; sleep 600"
if wait_for full "You go first. It's your turn."; then
    keys full 4 h h h h h h h g
    journal=$(ls "$TMUX_WORK/full/korvane"/*.journal)
    level=3
    while [ "$(stat -c %s "$journal")" -lt 1024 ]; do
        keys full $level
        wait_for full "Switched to Level $level" || break
        level=$((7 - level))
    done
    keys full q
    wait_for full "EXIT=0"
    screen full | grep -c 'korvane: the game was not kept (.*File too large)' | grep -qx 1 ||
        fail "no single word of the journal given up: $(screen full | grep korvane)"
    ls "$TMUX_WORK/full/korvane"/*.rec >/dev/null 2>&1 && fail "a cut journal was kept as a recording"
fi
# The limit cut the journal's last line short (where it fell at a line's end,
# as it may, the test cuts that line itself): the game resumes from the line
# before it.
cut=$(find "$TMUX_WORK/full/korvane" -name "*.journal" 2>/dev/null)
if [ -f "$cut" ]; then
    [ "$(tail -c 1 "$cut" | od -An -c | tr -d ' ')" = '\n' ] && truncate -s -2 "$cut"
    start cut XDG_STATE_HOME=$TMUX_WORK/full -- --host=term --no-mouse --resume
    if wait_for cut "Switched to Level"; then
        keys cut q
        wait_for cut "EXIT=0"
    fi
else
    fail "the limit left no journal: $(ls -la "$TMUX_WORK/full/korvane")"
fi
# A journal that ends between the recorder's lines (a crash, a full disk
# after the wait and real lines of an input, before the input's own): the
# game goes on from its last input, and the game kept replays.
mkdir -p "$TMUX_WORK/between/korvane"
chmod 700 "$TMUX_WORK/between/korvane"
printf 'adapter vga\nmouse-driver off\ncalendar 1700000000\nwait 2100\nreal 2100\nkey 2\nwait 900\nreal 61000\n' \
    >"$TMUX_WORK/between/korvane/2027-01-01_000000_1.journal"
start between XDG_STATE_HOME=$TMUX_WORK/between -- --host=term --no-mouse --resume
if wait_for between PLAYER; then
    keys between q
    wait_for between "EXIT=0"
fi
kept=$(ls "$TMUX_WORK/between/korvane"/*.rec 2>/dev/null)
if [ -f "$kept" ]; then
    replayed=$("$KORVANE" --host=headless --script="$kept" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 0 ] || fail "the game resumed between lines replays with $status: $replayed"
else
    fail "the game resumed between lines is not kept: $(ls -la "$TMUX_WORK/between/korvane")"
fi
# A symbolic link at a journal's name, to a sound journal elsewhere, is no
# game: it is said, neither resumed nor written through, and left as it is.
mkdir -p "$TMUX_WORK/linked/korvane"
printf 'adapter vga\nmouse-driver off\ncalendar 1700000000\nwait 2100\nreal 2100\nkey 2\n' \
    >"$TMUX_WORK/victim.journal"
cp "$TMUX_WORK/victim.journal" "$TMUX_WORK/victim.before"
link=$TMUX_WORK/linked/korvane/2027-01-01_000000_1.journal
ln -s "$TMUX_WORK/victim.journal" "$link"
start linked XDG_STATE_HOME=$TMUX_WORK/linked -- --host=term --no-mouse --resume
if ! wait_for linked "EXIT=64"; then
    keys linked q
    wait_for linked "EXIT="
fi
screen linked | grep -qF "korvane: $link is no kept game (a symbolic link); it is left alone" ||
    fail "no word of the link: $(screen linked | grep korvane)"
cmp -s "$TMUX_WORK/victim.journal" "$TMUX_WORK/victim.before" ||
    fail "the file the link points to was written: $(cat "$TMUX_WORK/victim.journal")"
[ -L "$link" ] || fail "the link is gone: $(ls -la "$TMUX_WORK/linked/korvane")"
tmux_end
