#!/usr/bin/env bash
# Runs a benchmark and keeps its figures in docs/performance.md: what the
# command prints is shown as it comes, then written under the heading
# "## make TARGET", with the date and the conditions it ran under (the
# machine's cores and load). Only the block between the section's two
# markers is replaced; the words around it stay. A section not there yet is
# added at the end. A command that fails changes nothing.
#
# Usage: tools/figures.sh TARGET COMMAND [ARGS...]
#   FIGURES_FILE: the document (default: docs/performance.md beside this script)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target=${1:?usage: figures.sh TARGET COMMAND [ARGS...]}
shift
[ $# -gt 0 ] || { echo "figures: no command for make $target" >&2; exit 2; }
doc=${FIGURES_FILE:-$here/../docs/performance.md}

out=$(mktemp "${TMPDIR:-/tmp}/korvane-figures.XXXXXX") || exit 1
trap 'rm -f "$out" "$out.block" "$out.doc"' EXIT
"$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
conditions=$("$here/conditions.sh")
echo "$conditions"
if [ "$status" -ne 0 ]; then
    echo "figures: make $target failed (status $status); $doc is left as it was" >&2
    exit "$status"
fi

begin="<!-- figures of make $target: written by tools/figures.sh -->"
end="<!-- end of make $target -->"
block() {
    echo "$begin"
    echo "Measured $(date -u +%Y-%m-%d) by \`make $target\`; ${conditions#conditions: }."
    echo
    sed 's/^/    /' "$out"
    echo "$end"
}

block >"$out.block"
[ -f "$doc" ] || printf '# Performance\n' >"$doc"
if grep -qxF "$begin" "$doc"; then
    # The old block out, the new one in its place.
    awk -v begin="$begin" -v end="$end" -v block="$out.block" '
        $0 == begin { while ((getline line < block) > 0) print line; skipping = 1; next }
        skipping && $0 == end { skipping = 0; next }
        !skipping { print }' "$doc" >"$out.doc"
else
    { cat "$doc"; printf '\n## make %s\n\n' "$target"; cat "$out.block"; } >"$out.doc"
fi
cat "$out.doc" >"$doc"
echo "figures: written to $doc"
