# Shared helpers for the scripts that run korvane in a real terminal
# emulator: tmux on a private socket (-L), each run in a session of its own
# at 160 x 50, looked at with capture-pane and display. Every wait has a
# timeout, and the tmux server is stopped when the script exits.
#
# Use: source this file, then `tmux_begin NAME KORVANE`; `start SESSION
# [ENV...] -- [OPTIONS...]` runs korvane in a new session; the script's
# checks call `fail MESSAGE`, and `tmux_end` reports and sets the status.

TMUX_NAME=tmux
TMUX_SOCKET=
TMUX_WORK=
KORVANE=
FAILURES=0

fail() {
    echo "$TMUX_NAME: FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

tmux_cleanup() {
    [ -n "$TMUX_SOCKET" ] && tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null
    [ -n "$TMUX_WORK" ] && [ -z "${KEEP_WORK:-}" ] && rm -rf "$TMUX_WORK"
}

tmux_begin() {
    TMUX_NAME=$1
    KORVANE=$(realpath "$2")
    [ -x "$KORVANE" ] || { echo "$TMUX_NAME: FAIL: $2 is not an executable" >&2; exit 1; }
    local tool
    for tool in tmux python3 timeout; do
        command -v "$tool" >/dev/null ||
            { echo "$TMUX_NAME: FAIL: '$tool' is not installed (scripts/install-deps.sh)" >&2; exit 1; }
    done
    TMUX_WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$TMUX_NAME.XXXXXX") ||
        { echo "$TMUX_NAME: FAIL: no work directory" >&2; exit 1; }
    TMUX_SOCKET="korvane-$TMUX_NAME-$$"
    trap tmux_cleanup EXIT
    # The games the terminal keeps go to the work directory, not the user's
    # (the tmux server, and so every session, has this environment), and
    # the user's korvane.conf is not read.
    export XDG_STATE_HOME=$TMUX_WORK/state
    export XDG_CONFIG_HOME=$TMUX_WORK/config
    trap 'exit 130' INT TERM
    # A sanitizer build reports leaks of the system's libraries it cannot
    # attribute; the headless tests check the game's own.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# start SESSION [VAR=VALUE...] -- [OPTION...]: korvane in session SESSION
# (TMUX_SIZE columns x rows, default 160x50),
# its pid in WORK/SESSION.pid and its log (--term-log) in WORK/SESSION.log
# unless the options name no host; after it ends the shell prints
# EXIT=STATUS and stays, so that the screen can be looked at. The shell
# ignores SIGINT, so that it outlives a Ctrl+C to report. START_PREFIX, when
# set, is a command (prlimit ...) that runs the game.
start() {
    local name=$1
    shift
    local vars=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        vars+=("$1")
        shift
    done
    [ "${1:-}" = "--" ] && shift
    local size=${TMUX_SIZE:-160x50}
    tmux -L "$TMUX_SOCKET" -f /dev/null new-session -d -x "${size%x*}" -y "${size#*x}" -s "$name" \
        "trap '' INT; env ${vars[*]} sh -c 'echo \$\$ > $TMUX_WORK/$name.pid; exec ${START_PREFIX:-} timeout --foreground -k 5 ${KORVANE_LIMIT:-120} $KORVANE $*'; echo EXIT=\$?; sleep 600"
}

# The pid of the game itself (it runs under timeout).
game_pid() {
    ps -o pid= --ppid "$(cat "$TMUX_WORK/$1.pid")" | awk 'NR == 1 { print $1 }'
}

screen() { tmux -L "$TMUX_SOCKET" capture-pane -p -t "$1"; }
screen_ansi() { tmux -L "$TMUX_SOCKET" capture-pane -e -p -t "$1"; }
keys() { tmux -L "$TMUX_SOCKET" send-keys -t "$@"; }
flags() {
    tmux -L "$TMUX_SOCKET" display -p -t "$1" \
        'alt=#{alternate_on} cursor=#{cursor_flag} any=#{mouse_any_flag} sgr=#{mouse_sgr_flag} wrap=#{wrap_flag}'
}
bell() { tmux -L "$TMUX_SOCKET" display -p -t "$1" '#{window_bell_flag}'; }

# Waits up to LIMIT s for session SESSION's screen to hold TEXT as grep
# with FLAGS finds it; else fails saying it never showed WHAT, and shows it.
screen_shows() {
    local flags=$1 session=$2 text=$3 limit=$4 what=$5 i
    for i in $(seq $((limit * 10))); do
        screen "$session" | grep "$flags" -- "$text" && return 0
        sleep 0.1
    done
    fail "$session: never showed $what"
    screen "$session" | sed 's/^/    | /' >&2
    return 1
}

# Waits up to LIMIT s (default 20) for session $1 to show text $2.
wait_for() { screen_shows -qF "$1" "$2" "${3:-20}" "'$2'"; }

# Waits up to LIMIT s (default 20) for session $1 to show a line that is
# exactly $2.
wait_for_line() { screen_shows -qxF "$1" "$2" "${3:-20}" "the line '$2'"; }

# Waits up to LIMIT s (default 20) until session $1 no longer shows text $2.
wait_gone() {
    local limit=${3:-20} i
    for i in $(seq $((limit * 10))); do
        screen "$1" | grep -qF -- "$2" || return 0
        sleep 0.1
    done
    fail "$1: still shows '$2'"
    return 1
}

# Waits up to LIMIT s (default 20) for the log of session $1 to have a line with $2.
wait_log() {
    local limit=${3:-20} i
    for i in $(seq $((limit * 10))); do
        grep -qF -- "$2" "$TMUX_WORK/$1.log" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$1: the log never had '$2'"
    return 1
}

# The line discipline of session $1's terminal: "cooked" (lines and echo, as
# a shell has it) or "raw" (neither, as the game has it), from stty -a.
tty_modes() {
    local settings
    settings=$(stty -a <"$(tmux -L "$TMUX_SOCKET" display -p -t "$1" '#{pane_tty}')")
    case " $(echo $settings) " in
        *" icanon "*" echo "*) echo cooked ;;
        *" -icanon "*" -echo "*) echo raw ;;
        *) echo "mixed: $settings" ;;
    esac
}

# The terminal of session $1 is as it was before the game: the normal
# screen, the cursor shown, no mouse reports, autowrap on, cooked.
restored() {
    local now
    now="$(flags "$1") $(tty_modes "$1")"
    [ "$now" = "alt=0 cursor=1 any=0 sgr=0 wrap=1 cooked" ] || fail "$1: terminal not restored: $now"
}

# The terminal of session $1 is the game's.
taken() {
    local now
    now="$(flags "$1") $(tty_modes "$1")"
    [ "$now" = "alt=1 cursor=0 any=1 sgr=1 wrap=0 raw" ] || fail "$1: terminal not taken: $now"
}

# The number of cells of session $1 showing the circles' blue in rows FIRST..LAST.
blue_cells() {
    screen_ansi "$1" >"$TMUX_WORK/$1.ansi"
    "$(command -v /usr/bin/python3 || command -v python3)" "$(dirname "${BASH_SOURCE[0]}")/blue_cells.py" "$TMUX_WORK/$1.ansi" 160 50 "$2" "$3"
}

tmux_end() {
    if [ "$FAILURES" -eq 0 ]; then
        echo "$TMUX_NAME: ok"
        exit 0
    fi
    echo "$TMUX_NAME: $FAILURES failed" >&2
    exit 1
}
