#!/usr/bin/env bash
# Checks that every commit which changes what a user sees also adds a line
# to CHANGELOG.md (under "Unreleased"). What a user sees: the manual page,
# the page's controls (its buttons and labels in web/), and the text of
# --help (a source line adding a text that --help prints). A commit whose
# body has a line "Changelog: none, REASON" (a typo mended, rows moved) is
# let through. The commits checked are those after the one that brought
# this check; a shallow clone that does not reach it has all of its commits
# checked.
#
# Usage: scripts/check-changelog.sh [PATH-TO-KORVANE [REVISION]]
#   Without the executable, --help's text is not looked for.
set -euo pipefail
exe=${1:-}
revision=${2:-HEAD}
cd "$(dirname "$0")/.."
self=scripts/check-changelog.sh

baseline=$(git log --diff-filter=A --format=%H "$revision" -- "$self" | tail -n 1)
if [ -n "$baseline" ]; then
    range="$baseline..$revision"
elif [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    range=$revision
else
    echo "check-changelog: $self is not in the history of $revision; nothing to check"
    exit 0
fi

# The texts --help prints, one a line: the help column of each option and
# the lines of prose, those long enough to be a row's own words.
help_texts=$(mktemp "${TMPDIR:-/tmp}/korvane-changelog.XXXXXX")
trap 'rm -f "$help_texts"' EXIT
if [ -n "$exe" ]; then
    "$exe" --help | sed -e 's/^  -[^ ]*  *//' -e 's/^ *//' | awk 'length($0) >= 12' >"$help_texts"
fi

# Why commit $1 changes what a user sees, or nothing.
visible_change() {
    local commit=$1 files
    files=$(git diff-tree --no-commit-id --name-only -r "$commit")
    if grep -qxF data/korvane.6 <<<"$files"; then
        echo "the manual page"
        return
    fi
    if git show --format= --unified=0 "$commit" -- web/ |
        grep -E '^[-+][^-+]' | grep -qE '<button|<input|<select|<label|aria-label|button\(|role='; then
        echo "the page's controls"
        return
    fi
    [ -s "$help_texts" ] || return 0
    # The string literals of the lines the commit adds to the sources.
    local literal
    while IFS= read -r literal; do
        if [ ${#literal} -ge 12 ] && grep -qF -- "$literal" "$help_texts"; then
            echo "--help (\"$literal\")"
            return
        fi
    done < <(git show --format= --unified=0 "$commit" -- '*.cpp' '*.h' | grep -E '^\+[^+]' |
        grep -oE '"([^"\\]|\\.)*"' | sed -e 's/^"//' -e 's/"$//')
}

bad=0
count=0
while IFS= read -r commit; do
    count=$((count + 1))
    if git diff-tree --no-commit-id --name-only -r "$commit" | grep -qxF CHANGELOG.md; then
        continue
    fi
    if git log -1 --format=%b "$commit" | grep -qE '^Changelog: none'; then
        continue
    fi
    why=$(visible_change "$commit")
    if [ -n "$why" ]; then
        echo "check-changelog: $(git log -1 --format='%h %s' "$commit")" >&2
        echo "  changes $why but adds no line to CHANGELOG.md" >&2
        bad=1
    fi
done < <(git rev-list --no-merges "$range")
if [ "$bad" -ne 0 ]; then
    echo "check-changelog: add a line under \"Unreleased\" in CHANGELOG.md, or say in the" >&2
    echo "  commit's body why there is none: \"Changelog: none, REASON\"" >&2
    exit 1
fi
echo "check-changelog: $count commits, each user-visible change in CHANGELOG.md"
