#!/usr/bin/env bash
# Every source is formatted, so that make test finds what make lint would.
# The check is first shown a badly formatted file, so that it is known to
# refuse one.
#
# Usage: format.sh PATH-TO-KORVANE (unused: the sources are checked)
set -u
name=format
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}
src=$(cd "$(dirname "$0")/../.." && pwd)
check=$src/scripts/check-format.sh
command -v clang-format >/dev/null || { echo "$name: no clang-format here" >&2; exit 77; }
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || { echo "$name: not a git checkout" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

cp "$src/.clang-format" "$work/"
printf 'int  roll( ){return 6;}\n' >"$work/bad.cpp"
if bash "$check" "$work/bad.cpp" >/dev/null 2>&1; then
    fail "the check passes a file that is not formatted"
fi
bash "$check" || fail "unformatted sources (make format formats them)"
echo "$name: ok"
