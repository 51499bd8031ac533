# Shared helpers for the scripts that run the real window under a virtual X
# server: start a private Xvfb, start korvane on it, find its window, type,
# point, take screenshots and read their pixels. Every wait has a timeout,
# and everything started here is stopped when the script exits.
#
# Use: source this file, then `xvfb_begin NAME`; the script's own checks call
# `fail MESSAGE` on a fault.

XVFB_NAME=xvfb
XVFB_PID=
KORVANE_PID=
XVFB_WORK=

fail() {
    echo "$XVFB_NAME: FAIL: $*" >&2
    if [ -n "$XVFB_WORK" ]; then
        for f in "$XVFB_WORK"/korvane.out "$XVFB_WORK"/korvane.err; do
            [ -s "$f" ] && { echo "--- $(basename "$f"):" >&2; tail -n 20 "$f" >&2; }
        done
    fi
    exit 1
}

xvfb_cleanup() {
    [ -n "$KORVANE_PID" ] && kill "$KORVANE_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "$KORVANE_PID" ] && wait "$KORVANE_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && wait "$XVFB_PID" 2>/dev/null
    [ -n "$XVFB_WORK" ] && [ -z "${KEEP_WORK:-}" ] && rm -rf "$XVFB_WORK"
}

# Checks the tools, makes a work directory and starts Xvfb on a display
# number it picks itself (-displayfd), so that runs in parallel never meet.
# XVFB_SCREEN sets the screen's size and depth (default 1280x1024x24).
xvfb_begin() {
    XVFB_NAME=$1
    local tool
    for tool in Xvfb xdotool import convert od awk timeout; do
        command -v "$tool" >/dev/null ||
            fail "'$tool' is not installed (scripts/install-deps.sh installs Xvfb, xdotool and ImageMagick)"
    done
    XVFB_WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$XVFB_NAME.XXXXXX") || fail "no work directory"
    trap xvfb_cleanup EXIT
    # The games the window keeps go to the work directory, not the user's,
    # and the user's korvane.conf is not read.
    export XDG_STATE_HOME=$XVFB_WORK/state
    export XDG_CONFIG_HOME=$XVFB_WORK/config
    trap 'exit 130' INT TERM

    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$XVFB_WORK/display" >"$XVFB_WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$XVFB_WORK/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(tail -n 3 "$XVFB_WORK/xvfb.log")"
        sleep 0.1
    done
    [ -s "$XVFB_WORK/display" ] || fail "Xvfb gave no display number within 10 s"
    export DISPLAY=":$(head -n 1 "$XVFB_WORK/display")"
}

# Starts korvane (the path and its arguments) on the virtual display, in the
# background, with a hard limit on its run time.
# In a sanitizer build leak checking is off for these runs: the system's
# D-Bus and Mesa libraries, which SDL loads and unloads as it goes, keep
# allocations that LeakSanitizer can no longer attribute (nor suppress) once
# they are unloaded. The headless tests check the game's own leaks; every
# other sanitizer report still fails the run.
korvane_start() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        timeout -k 5 "${KORVANE_LIMIT:-60}" "$@" >"$XVFB_WORK/korvane.out" 2>"$XVFB_WORK/korvane.err" &
    KORVANE_PID=$!
}

# Waits for the process to end and sets KORVANE_STATUS; fails after `limit` s.
korvane_wait_exit() {
    local limit=$1 i
    for i in $(seq $((limit * 10))); do
        kill -0 "$KORVANE_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$KORVANE_PID" 2>/dev/null && fail "korvane still running ${limit} s after it was told to quit"
    wait "$KORVANE_PID"
    KORVANE_STATUS=$?
    KORVANE_PID=
}

# Waits for the window titled KORVANE and sets WID.
window_wait() {
    local limit=$1
    WID=$(timeout "$limit" xdotool search --sync --name '^KORVANE$' 2>/dev/null | head -n 1)
    [ -n "$WID" ] || fail "no window titled KORVANE within $limit s"
    timeout 5 xdotool windowfocus --sync "$WID" 2>/dev/null || fail "cannot focus the window"
}

# Puts the pointer at X Y of the window (window pixels).
point() {
    timeout 5 xdotool mousemove --window "$WID" "$1" "$2" || fail "cannot move the pointer"
}

# The cursor follows the pointer from the game's first cycle on, so the
# scripts first park the pointer over cell 1, where the cursor starts: at a
# 640 x 480 window's (20, 240), the driver's (20, 100), the first column of
# the middle row.
park_pointer_on_cell_1() {
    point 20 240
}

# Waits for the window, parks the pointer over cell 1 and waits for the
# board with the cursor there, and for any further checks CHECK... (as
# expect_pixels takes them).
expect_board() {  # expect_board [CHECK...]
    window_wait 20
    park_pointer_on_cell_1
    expect_pixels 15 "the board with the cursor on cell 1" "54 239 0000AA" "$@"
}

# The picture the headless host of EXE draws for the input the window gets:
# the pointer parked on cell 1 (driver 20, 100), the start-up waited out,
# then the script's LINES; written to $XVFB_WORK/NAME.png.
headless_picture() {  # headless_picture EXE NAME LINE...
    local exe=$1 name=$2
    shift 2
    printf '%s\n' "mouse 20 100" "wait 2100" "$@" "wait 500" "shot $XVFB_WORK/$name.png" "key q" \
        >"$XVFB_WORK/$name.script"
    "$exe" --host=headless --frozen-time --script="$XVFB_WORK/$name.script" \
        --trace="$XVFB_WORK/$name.trace" >/dev/null 2>&1
    [ -s "$XVFB_WORK/$name.png" ] || fail "the headless host drew no reference picture $name"
}

# Waits up to LIMIT s for the trace FILE to hold the message TEXT, as the
# game drew it (the whole message, in quotes); fails saying WHAT.
expect_traced() {  # expect_traced LIMIT WHAT FILE TEXT
    local deadline=$((SECONDS + $1))
    until grep -qF "\"$4\"" "$3"; do
        [ $SECONDS -ge $deadline ] && fail "$2: no \"$4\" traced within $1 s"
        sleep 0.1
    done
}

# Types keys into the window (xdotool key names: q, h, Return, KP_8, ...).
press() {
    timeout 5 xdotool key --delay 50 "$@" || fail "xdotool could not type $*"
}

# Screenshot of the window into FILE.
shot() {
    timeout 10 import -window "$WID" "$1" 2>/dev/null || fail "no screenshot of the window"
}

# The colour of pixel X Y of a screenshot as RRGGBB.
pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6
}

# RRGGBB when some pixel of row Y from X1 to X2 has that colour, else the
# colours found there.
span_has() {
    local file=$1 x1=$2 x2=$3 y=$4 want=$5 found
    found=$(convert "$file" -crop "$((x2 - x1 + 1))x1+$x1+$y" +repage -depth 8 txt:- 2>/dev/null |
        awk 'NR > 1 { print toupper(substr($3, 2, 6)) }' | sort -u)
    if printf '%s\n' "$found" | grep -qx "${want^^}"; then echo "${want^^}"; else echo $found; fi
}

# The window's size as "W H".
window_size() {
    timeout 5 xdotool getwindowgeometry "$WID" | awk '/Geometry:/ { split($2, s, "x"); print s[1], s[2] }'
}

# Takes screenshots until every "X Y RRGGBB" check holds (X may be a span
# X1-X2: some pixel of it has the colour), for up to `limit` seconds; the last screenshot is left in $XVFB_WORK/shot.png. Fails naming
# the pixels that differ.
expect_pixels() {
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit)) bad
    while :; do
        shot "$XVFB_WORK/shot.png"
        bad=
        local check x y want got
        for check in "$@"; do
            read -r x y want <<<"$check"
            if [[ $x == *-* ]]; then
                got=$(span_has "$XVFB_WORK/shot.png" "${x%-*}" "${x#*-}" "$y" "$want")
            else
                got=$(pixel "$XVFB_WORK/shot.png" "$x" "$y")
            fi
            [ "${got^^}" = "${want^^}" ] || bad="$bad ($x,$y) is $got, not $want;"
        done
        [ -z "$bad" ] && return 0
        [ $SECONDS -ge $deadline ] && {
            cp "$XVFB_WORK/shot.png" "${TMPDIR:-/tmp}/korvane-$XVFB_NAME-failed.png" 2>/dev/null
            fail "$what:$bad (screenshot: ${TMPDIR:-/tmp}/korvane-$XVFB_NAME-failed.png)"
        }
        sleep 0.2
    done
}

# Takes screenshots until the window shows exactly the picture WANT (all its
# pixels or, given CROP, an ImageMagick geometry, that part of them), for up
# to LIMIT seconds; fails with the number of pixels that differ.
expect_picture() {  # expect_picture LIMIT WHAT WANT [CROP]
    local limit=$1 what=$2 want=$3 crop=${4:-}
    local deadline=$((SECONDS + limit)) got=$XVFB_WORK/shot.png
    local failed=${TMPDIR:-/tmp}/korvane-$XVFB_NAME-failed.png
    while :; do
        shot "$XVFB_WORK/shot.png"
        if [ -n "$crop" ]; then
            got=$XVFB_WORK/shot-part.png
            convert "$XVFB_WORK/shot.png" -crop "$crop" +repage "$got"
        fi
        [ "$(compare -metric AE "$got" "$want" null: 2>&1)" = "0" ] && return 0
        if [ $SECONDS -ge $deadline ]; then
            cp "$XVFB_WORK/shot.png" "$failed" 2>/dev/null
            fail "$what: the window differs from the headless picture in" \
                "$(compare -metric AE "$got" "$want" null: 2>&1) pixels (screenshot: $failed)"
        fi
        sleep 0.2
    done
}

# Closes the window as a window manager's close button does: a
# WM_DELETE_WINDOW message to the window (there is no window manager here,
# and xdotool can only destroy a window), sent through libX11 from Python.
close_window() {
    python3 - "$WID" <<'PY' || fail "cannot send WM_DELETE_WINDOW to the window"
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

display = x.XOpenDisplay(None)
if not display:
    sys.exit(1)
event = ClientMessage()
event.type = 33  # ClientMessage
event.window = int(sys.argv[1])
event.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.format = 32
event.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.data[1] = 0  # CurrentTime
ok = x.XSendEvent(display, event.window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
sys.exit(0 if ok else 1)
PY
}
