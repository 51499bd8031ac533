#!/usr/bin/env bash
# The example in docs/script.md is what the program does: its script, run
# on the headless host, ends with status 0, writes its shot, and its trace
# ends with the lines the document shows.
#
# Usage: script_doc.sh PATH-TO-KORVANE
set -u
name=script_doc
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}
exe=${1:?usage: script_doc.sh PATH-TO-KORVANE}
[ -x "$exe" ] || fail "$exe is not an executable"
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
doc=$(cd "$(dirname "$0")/../.." && pwd)/docs/script.md
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

# The fenced blocks of the example section: the first the script, the second
# the end of its trace.
awk -v dir="$work" '
    /^## / { inside = ($0 == "## An example") }
    inside && /^```/ { if (open) { open = 0 } else { open = 1; ++block }; next }
    inside && open { print > (dir "/block" block) }
' "$doc"
[ -s "$work/block1" ] && [ -s "$work/block2" ] || fail "no script and trace in the example of $doc"

(cd "$work" && timeout -k 5 60 "$exe" --host=headless --script=block1 --trace=trace.txt >/dev/null)
status=$?
[ $status -eq 0 ] || fail "the example ends with status $status"
[ -s "$work/after-reply.png" ] || fail "the example wrote no after-reply.png"
lines=$(wc -l <"$work/block2")
tail -n "$lines" "$work/trace.txt" >"$work/tail"
diff -u "$work/block2" "$work/tail" >&2 || fail "the trace does not end as the document shows"
echo "$name: ok"
