#!/usr/bin/env bash
# The changelog check that make lint runs refuses a commit that changes what
# a user sees (the manual page, the page's controls, a text of --help)
# without a CHANGELOG.md line, and lets through one with a line, one that
# says why it has none, and one that changes nothing a user sees. Each case
# is one commit in a repository of its own, after the commit that brings
# the check.
#
# Usage: changelog_check.sh PATH-TO-KORVANE (unused: a stand-in prints --help)
set -u
name=changelog_check
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

# A --help whose help column has one text a row's source line holds.
cat >"$work/help" <<'HELP'
#!/bin/sh
echo "Usage: korvane [OPTION]..."
echo "  --scale=N                window size N times 640x480 (1 to 16)"
HELP
chmod +x "$work/help"

# repo: a repository with the check committed, and the files the cases touch.
new_repo() {
    rm -rf "$work/repo"
    mkdir -p "$work/repo/scripts" "$work/repo/data" "$work/repo/web" "$work/repo/app"
    cd "$work/repo" || fail "no repository"
    git init -q . && git config user.email t@example && git config user.name t
    cp "$src/scripts/check-changelog.sh" scripts/
    printf '.TH KORVANE 6\n' >data/korvane.6
    printf '<button data-key="p">Pass</button>\n' >web/index.html
    printf 'const char* scale = "--scale";\n' >app/rows.cpp
    printf '# Changelog\n\n## Unreleased\n' >CHANGELOG.md
    git add -A && git commit -qm "The check"
}

# case EXPECTED MESSAGE-BODY FILE TEXT [CHANGELOG-LINE]: appends TEXT to FILE
# (and the line to the changelog) in one commit, then runs the check.
case_of() {
    local expected=$1 body=$2 file=$3 text=$4 entry=${5:-}
    new_repo
    printf '%s\n' "$text" >>"$file"
    [ -z "$entry" ] || printf '%s\n' "$entry" >>CHANGELOG.md
    git add -A && git commit -qm "A change" -m "$body"
    bash scripts/check-changelog.sh "$work/help" >"$work/out" 2>&1
    local status=$?
    case $expected in
        refused) [ "$status" -ne 0 ] || fail "passed: $file += $text"$'\n'"$(cat "$work/out")" ;;
        passed) [ "$status" -eq 0 ] || fail "refused: $file += $text"$'\n'"$(cat "$work/out")" ;;
    esac
}

case_of refused "Why." data/korvane.6 '.SH OPTIONS'
case_of refused "Why." web/index.html '<button data-key="q">Quit</button>'
case_of refused "Why." app/rows.cpp '    "window size N times 640x480 (1 to 16)"},'
case_of passed "Why." data/korvane.6 '.SH OPTIONS' '- the options in the manual'
case_of passed $'Why.\n\nChangelog: none, a typo mended' data/korvane.6 '.SH OPTIONS'
case_of passed "Why." app/rows.cpp 'int unseen = 0;'
case_of passed "Why." web/index.html '<!-- a comment -->'
# The refusal names the commit and what it changes.
case_of refused "Why." data/korvane.6 '.SH FILES'
grep -q "A change" "$work/out" && grep -q "the manual page" "$work/out" ||
    fail "the refusal does not say which commit and why: $(cat "$work/out")"
echo "$name: ok"
