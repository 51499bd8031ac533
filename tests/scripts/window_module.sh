#!/usr/bin/env bash
# A window module that is not of this build (one from before its table had
# a header, one whose table is of another kind or size, a file that is no
# module) is refused before any of its code runs: one line naming its path,
# status 2 as for a machine without a display, and no journal left behind
# to pass for an unfinished game.
#
# Usage: window_module.sh PATH-TO-KORVANE
set -u
name=window_module
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}
exe=${1:?usage: window_module.sh PATH-TO-KORVANE}
[ -x "$exe" ] || fail "$exe is not an executable"
cc=${CC:-cc}
command -v "$cc" >/dev/null || { echo "$name: no C compiler to make the modules with" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

# Each module: what its table holds, under the entry its name says.
module() {  # module NAME ENTRY TABLE-INITIALISER
    printf '%s\n' \
        'struct table { unsigned abi, size, options_size; void *display, *make; };' \
        "static const struct table t = $3;" \
        "const void *$2(void) { return &t; }" >"$work/$1.c"
    "$cc" -shared -fPIC -o "$work/$1.so" "$work/$1.c" || fail "cannot build the module $1"
}
module older korvane_window_module '{0, 0, 0, 0, 0}'
module other_abi korvane_window_module_v2 '{3, sizeof(struct table), 8, 0, 0}'
module other_size korvane_window_module_v2 '{2, sizeof(struct table) + 8, 8, 0, 0}'
echo 'not a module' >"$work/text.so"

for kind in older other_abi other_size text; do
    dir=$work/$kind
    mkdir -p "$dir"
    cp "$exe" "$dir/korvane"
    cp "$work/$kind.so" "$dir/korvane-window.so"
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME="$dir/state" XDG_CONFIG_HOME="$dir/config" \
        timeout -k 5 20 "$dir/korvane" </dev/null >"$dir/out" 2>"$dir/err"
    status=$?
    [ $status -eq 2 ] || fail "$kind: status $status, not 2: $(head -c 300 "$dir/err")"
    [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -qF "korvane: no window: $dir/korvane-window.so" "$dir/err" ||
        fail "$kind: not one line naming the module: $(head -c 300 "$dir/err")"
    [ -s "$dir/out" ] && fail "$kind: the game started: $(head -c 100 "$dir/out")"
    ls "$dir/state/korvane"/* >/dev/null 2>&1 && fail "$kind: a file is left: $(ls "$dir/state/korvane")"
done
echo "$name: ok"
