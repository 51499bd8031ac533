#!/usr/bin/env bash
# make test-windows: the Windows program under Wine against the native one.
# Makes a private Wine prefix (in WINDOWS-BUILD/wine, made anew each run),
# runs every test of tests/windows side by side (those with a window each
# on an Xvfb of its own), says how long each took, and ends with the count.
#
#   run.sh WINDOWS-BUILD NATIVE-BUILD
set -u
here=$(cd "$(dirname "$0")" && pwd)
windows=$(cd "${1:?usage: run.sh WINDOWS-BUILD NATIVE-BUILD}" && pwd)
native=$(cd "${2:?usage: run.sh WINDOWS-BUILD NATIVE-BUILD}" && pwd)

export KORVANE_EXE_WINDOWS=$windows/game/korvane.exe
export KORVANE_BENCH_WINDOWS=$windows/game/bench.exe
export KORVANE_EXE_NATIVE=$native/korvane
export WINEPREFIX=$windows/wine WINEDEBUG=-all WINEARCH=win64
# No test reaches the player's display or sound.
unset DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
for f in "$KORVANE_EXE_WINDOWS" "$KORVANE_BENCH_WINDOWS" "$KORVANE_EXE_NATIVE"; do
    [ -f "$f" ] || { echo "test-windows: no $f" >&2; exit 1; }
done

start=$SECONDS
rm -rf "$WINEPREFIX"
/usr/lib/wine/wine64 wineboot --init >"$windows/wineboot.log" 2>&1 ||
    { cat "$windows/wineboot.log" >&2; echo "test-windows: no Wine prefix" >&2; exit 1; }
/usr/lib/wine/wineserver -w
echo "test-windows: Wine prefix made in $((SECONDS - start)) s"

logs=$(mktemp -d "${TMPDIR:-/tmp}/korvane-test-windows.XXXXXX")
trap 'rm -rf "$logs"' EXIT
pids=()
names=()
for test in "$here"/*.sh; do
    name=$(basename "$test" .sh)
    case $name in lib | run) continue ;; esac
    (
        begun=$SECONDS
        bash "$test" >"$logs/$name.log" 2>&1
        status=$?
        echo "$status $((SECONDS - begun))" >"$logs/$name.result"
    ) &
    pids+=($!)
    names+=("$name")
done
wait "${pids[@]}"

passed=0
failed=0
for name in "${names[@]}"; do
    read -r status took <"$logs/$name.result"
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "test-windows: $name passed in $took s"
    else
        failed=$((failed + 1))
        echo "test-windows: $name FAILED (status $status) in $took s:"
        sed 's/^/    /' "$logs/$name.log"
    fi
done
/usr/lib/wine/wineserver -k 2>/dev/null
echo "test-windows: all in $((SECONDS - start)) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
