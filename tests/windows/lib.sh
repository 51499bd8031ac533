# Shared by the tests of the Windows program under Wine: where the two
# programs are, running the Windows one under wine64 in the private prefix
# run.sh made, and running both on the same input to compare.
#
# Set by run.sh: KORVANE_EXE_WINDOWS (korvane.exe), KORVANE_EXE_NATIVE (the
# native korvane), WINEPREFIX, WINEDEBUG=-all.

TEST_NAME=${TEST_NAME:-windows}
WINE=${WINE:-/usr/lib/wine/wine64}
WORK=

fail() {
    echo "$TEST_NAME: FAIL: $*" >&2
    exit 1
}

# A work directory of the test's own, removed at exit.
work_begin() {
    TEST_NAME=$1
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$TEST_NAME.XXXXXX") || fail "no work directory"
    trap '[ -z "${KEEP_WORK:-}" ] && rm -rf "$WORK"' EXIT
    # The games a run keeps go to the work directory (Wine's LOCALAPPDATA is
    # in the test's own prefix).
    export XDG_STATE_HOME=$WORK/state
}

# Gives a test with a window a Wine prefix of its own, a copy of run.sh's,
# in DIR: its own wineserver, which takes the test's own X display (one
# wineserver's desktop is on one display only) and keeps its own games.
# The wineserver is stopped at exit, before the cleanup the test had set.
own_wine_prefix() {  # own_wine_prefix DIR
    cp -a --reflink=auto "$WINEPREFIX" "$1/wine" || fail "cannot copy the Wine prefix"
    export WINEPREFIX=$1/wine
    local cleanup
    cleanup=$(trap -p EXIT | sed "s/^trap -- '\\(.*\\)' EXIT$/\\1/")
    # shellcheck disable=SC2064
    trap "/usr/lib/wine/wineserver -k 2>/dev/null; $cleanup" EXIT
}

# korvane.exe under Wine with the arguments given, in the current directory.
korvane_windows() {
    timeout -k 5 "${KORVANE_LIMIT:-120}" "$WINE" "$KORVANE_EXE_WINDOWS" "$@"
}

# Runs one program (native or windows) in DIR with ARGS: its standard output,
# standard error and status in DIR/out, DIR/err and DIR/status.
run_in() {  # run_in native|windows DIR ARGS...
    local which=$1 dir=$2
    shift 2
    mkdir -p "$dir"
    (
        cd "$dir" || exit 1
        if [ "$which" = native ]; then
            timeout -k 5 "${KORVANE_LIMIT:-120}" "$KORVANE_EXE_NATIVE" "$@"
        else
            korvane_windows "$@"
        fi >out 2>err </dev/null
        echo $? >status
    )
}

# Runs both programs on the same arguments, each in a directory of its own
# under WORK/NAME with the files FILE... copied in, and fails naming the
# first file that differs between the two runs (every file each run leaves:
# its output, its errors, its status, its trace, its pictures).
same_runs() {  # same_runs NAME "FILE..." ARGS...
    local name=$1 files=$2 f
    shift 2
    for which in native windows; do
        mkdir -p "$WORK/$name/$which"
        for f in $files; do cp -r "$f" "$WORK/$name/$which/"; done
        run_in "$which" "$WORK/$name/$which" "$@"
    done
    local native=$WORK/$name/native windows=$WORK/$name/windows
    local listed
    listed=$( (cd "$native" && find . -type f | LC_ALL=C sort) )
    [ "$listed" = "$( (cd "$windows" && find . -type f | LC_ALL=C sort) )" ] ||
        fail "$name: the runs left different files: native: $(echo $listed);" \
            "windows: $(cd "$windows" && find . -type f | LC_ALL=C sort | tr '\n' ' ')"
    for f in $listed; do
        cmp -s "$native/$f" "$windows/$f" ||
            fail "$name: $f differs: native $(head -c 300 "$native/$f" | tr '\n' '|');" \
                "windows $(head -c 300 "$windows/$f" | tr '\n' '|')"
    done
}
