#!/usr/bin/env bash
# The rooms' boundaries hold: a file compiled as the build compiles a file of
# one room (the same compiler and include directories, from the build's
# compile_commands.json) can include what that room may use and nothing
# else. Each probe is one #include; what must be refused must fail to
# compile, what is allowed must compile.
#
# Usage: boundaries.sh PATH-TO-KORVANE (its directory is the build directory)
set -u
name=boundaries
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}

exe=${1:?usage: boundaries.sh PATH-TO-KORVANE}
build=$(cd "$(dirname "$exe")" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
commands=$build/compile_commands.json
[ -r "$commands" ] || fail "no $commands (configure with CMAKE_EXPORT_COMPILE_COMMANDS)"
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

# The compile command of a file of the room, with its source and output
# left out (the probe goes in their place).
command_of() {  # command_of SOURCE-FILE
    local line
    line=$(grep -F "\"command\"" "$commands" | grep -F -- "-c $src/$1\"" | head -n 1)
    [ -n "$line" ] || fail "the build does not compile $1"
    printf '%s' "$line" | sed -e 's/^ *"command": "//' -e 's/",\{0,1\}$//' -e 's/\\"/"/g' \
        -e 's/ -o [^ ]*//' -e "s# -c $src/$1##"
}

checked=0
probe() {  # probe ROOM-FILE allowed|refused HEADER...
    local file=$1 want=$2
    shift 2
    local cmd header
    cmd=$(command_of "$file")
    for header in "$@"; do
        printf '#include "%s"\n' "$header" >"$work/probe.cpp"
        # Refused means the header itself is not found, not that something
        # it includes is missing.
        if (cd "$build" && eval "$cmd -fsyntax-only $work/probe.cpp") >"$work/log" 2>&1; then
            [ "$want" = allowed ] || fail "$file's room can include $header"
        elif grep -q "probe.cpp:1:.*$header: No such file" "$work/log"; then
            [ "$want" = refused ] || fail "$file's room cannot include $header"
        else
            fail "$file's room finds $header, which does not compile there: $(head -n 3 "$work/log")"
        fi
        checked=$((checked + 1))
    done
}

# The game: its own folders and the PC's services.
probe game/rules/legal.cpp allowed board/records.h screen/draw.h pc/graphics.h pc/conio.h
probe game/rules/legal.cpp refused machine/machine.h machine/state.h host/host.h \
    sdl/sdl_host.h headless/headless_host.h record/script.h app/options.h harness/selfplay.h \
    platform/files.h
# The PC: its services, its machine and the host interface; no game, no host.
probe pc/services/graphics.cpp allowed pc/graphics.h machine/state.h host/host.h
probe pc/services/graphics.cpp refused board/records.h sdl/sdl_host.h headless/headless_host.h \
    record/recorder.h app/options.h
# The recording format: its own headers, the host interface and the
# platform's files; no game, no PC, no host.
probe record/script.cpp allowed record/recorder.h record/png.h record/paced_replay.h \
    host/host.h host/output_file.h platform/files.h
probe record/script.cpp refused board/records.h pc/graphics.h machine/machine.h \
    headless/headless_host.h sdl/sdl_host.h term/term_host.h app/options.h
# Every host, found by its folder: the host interface, and no game, no PC,
# no machine, no app and no other host. A folder with no file the build
# compiles is a host without its line in CMakeLists.txt.
for dir in "$src"/hosts/*/; do
    host=$(basename "$dir")
    file=
    for each in "$dir"*.cpp; do
        if grep -qF -- "-c $src/${each#"$src"/}\"" "$commands"; then
            file=${each#"$src"/}
            break
        fi
    done
    [ -n "$file" ] || fail "hosts/$host is not built: give it its korvane_host line in CMakeLists.txt"
    others=()
    for other in "$src"/hosts/*/; do
        [ "$other" = "$dir" ] && continue
        header=$(cd "$other" && ls -- *.h 2>/dev/null | head -n 1)
        [ -z "$header" ] || others+=("$(basename "$other")/$header")
    done
    probe "$file" allowed host/host.h
    probe "$file" refused board/records.h pc/graphics.h pc/conio.h machine/machine.h \
        machine/state.h app/options.h "${others[@]}"
done
# What some hosts use besides: what hosts share, the terminal's kit; the
# headless host plays scripts, so it sees the recording format, which no
# other host does.
probe hosts/sdl/events.cpp allowed host/pc_keys.h host/picture.h host/view.h host/contrast.h
probe hosts/sdl/events.cpp refused record/script.h
probe hosts/headless/headless_host.cpp allowed record/script.h record/png.h
probe hosts/term/painter.cpp allowed host/pc_keys.h host/picture.h host/terminal.h
probe hosts/term/painter.cpp refused machine/labels.h
probe hosts/text/text_host.cpp allowed host/announcer.h host/terminal.h host/terminal_input.h
probe hosts/web/dom_keys.cpp allowed host/pc_keys.h host/view.h
probe hosts/null/null_host.cpp allowed host/status.h
# The executable sees everything.
probe app/options.cpp allowed control/startup.h machine/machine.h sdl/sdl_host.h \
    headless/headless_host.h term/term_host.h record/paced_replay.h host/host.h \
    platform/kept_files.h

# No file reaches around the include directories with a relative path.
relative=$(cd "$src" && git ls-files '*.cpp' '*.h' | xargs grep -ln '#include "\.\./' || true)
[ -z "$relative" ] || fail "relative includes in: $relative"
echo "$name: ok ($checked includes probed)"
