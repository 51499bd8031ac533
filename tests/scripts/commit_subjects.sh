#!/usr/bin/env bash
# The commit subject check CI runs: in a throwaway repository, a long
# subject before the baseline is left alone, one after it is refused and
# named, and a shallow clone that does not reach the baseline has its own
# commits checked.
#
# Usage: commit_subjects.sh PATH-TO-KORVANE (unused: the check needs no build)
set -u
name=commit_subjects
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-commit-subjects.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

repo=$work/repo
git init -q "$repo" || fail "git init"
commit() {  # commit SUBJECT: an empty commit; prints its hash
    git -C "$repo" -c user.name=t -c user.email=t@t commit -q --allow-empty -m "$1" &&
        git -C "$repo" rev-parse HEAD
}
long=$(printf 'x%.0s' {1..73})
fits=$(printf 'y%.0s' {1..72})

commit "$long" >/dev/null || fail "commit"
baseline=$(commit "the baseline") || fail "commit"
commit "$fits" >/dev/null || fail "commit"
(cd "$repo" && bash "$check" "$baseline") >/dev/null 2>"$work/err" ||
    fail "a history whose long subject is before the baseline is refused: $(cat "$work/err")"

bad=$(commit "$long") || fail "commit"
commit "after it" >/dev/null || fail "commit"
if (cd "$repo" && bash "$check" "$baseline") >/dev/null 2>"$work/err"; then
    fail "a 73-character subject after the baseline passes"
fi
grep -q "${bad:0:7}" "$work/err" || fail "the refusal does not name the commit: $(cat "$work/err")"

# A shallow clone of the last two commits: the long one is among them.
git clone -q --depth 2 "file://$repo" "$work/shallow" || fail "git clone"
if (cd "$work/shallow" && bash "$check" "$baseline") >/dev/null 2>&1; then
    fail "a shallow clone's long subject passes"
fi
echo "$name: ok"
