#!/usr/bin/env bash
# Checks that every commit after the baseline has a subject of at most 72
# characters, as .githooks/commit-msg keeps them when it is enabled. The
# baseline is the commit that brought the hook: the history before it has
# longer subjects and stays as it is. CI runs this on the commits it is
# given; a shallow clone that does not reach the baseline has all of its
# commits checked.
#
# Usage: scripts/check-commit-subjects.sh [BASELINE [REVISION]]
set -euo pipefail
baseline=${1:-16ae99256d382220b0e0045c09572d850e2c8799}
revision=${2:-HEAD}
limit=72

if git merge-base --is-ancestor "$baseline" "$revision" 2>/dev/null; then
    range="$baseline..$revision"
elif [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    range=$revision
else
    echo "check-commit-subjects: $baseline is not in the history of $revision" >&2
    exit 1
fi

bad=0
count=0
while IFS= read -r line; do
    count=$((count + 1))
    subject=${line#* }
    if [ "${#subject}" -gt "$limit" ]; then
        echo "check-commit-subjects: ${line%% *} has a subject of ${#subject} characters:" >&2
        echo "  $subject" >&2
        bad=1
    fi
done < <(git log --format='%h %s' "$range")
[ "$bad" -eq 0 ] || exit 1
echo "check-commit-subjects: $count commits, every subject within $limit characters"
