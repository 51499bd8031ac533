#!/usr/bin/env bash
# tools/figures.sh, which the benchmarks' make targets write
# docs/performance.md through: a run replaces its own section's figures and
# nothing else, a new target gets a section at the end, each block says
# when and under what load it was measured, and a benchmark that fails
# leaves the document as it was.
#
# Usage: figures_doc.sh PATH-TO-KORVANE (unused)
set -u
name=figures_doc
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}
src=$(cd "$(dirname "$0")/../.." && pwd)
figures=$src/tools/figures.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT
export FIGURES_FILE=$work/performance.md

cat >"$FIGURES_FILE" <<'DOC'
# Performance

## make bench

Words about the bench.

<!-- figures of make bench: written by tools/figures.sh -->
old figure
<!-- end of make bench -->

## make other

Words about the other.
DOC
"$figures" bench printf 'decisions: 42\nsignature: 1234\n' >/dev/null || fail "the bench's figures were not written"
"$figures" latency echo "median 1 ms" >/dev/null || fail "a new section was not written"
cp "$FIGURES_FILE" "$work/before"
"$figures" bench sh -c 'echo half; exit 3' >/dev/null 2>&1 && fail "a failed benchmark passed"
cmp -s "$work/before" "$FIGURES_FILE" || fail "a failed benchmark changed the document"

doc=$(cat "$FIGURES_FILE")
for text in "Words about the bench." "    decisions: 42" "    signature: 1234" \
    "Words about the other." "## make latency" "    median 1 ms"; do
    grep -qxF -- "$text" <<<"$doc" || fail "no line \"$text\" in"$'\n'"$doc"
done
grep -qF "old figure" <<<"$doc" && fail "the old figure is still there"
[ "$(grep -c '^Measured [0-9-]* by `make bench`; [0-9]* cores, load average ' <<<"$doc")" -eq 1 ] ||
    fail "the bench's block does not say once when and under what load"
# The new section comes after the words that were there.
[ "$(grep -n 'Words about the other' <<<"$doc" | cut -d: -f1)" -lt \
    "$(grep -n '## make latency' <<<"$doc" | cut -d: -f1)" ] || fail "the new section is not at the end"
echo "$name: ok"
