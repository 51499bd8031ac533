#!/usr/bin/env bash
# Fuzzes the headless host's script parser with libFuzzer for a bounded
# time: builds fuzz/script_parser_fuzz.cpp and the parser with clang++
# (-fsanitize=fuzzer,address,undefined) in a temporary directory and runs it
# from the seed corpus in fuzz/corpus with the script dictionary. Any crash,
# sanitizer report, broken promise of the parser, timeout or memory beyond
# the limit fails the test; the input that did it is kept in the working
# directory as crash-*, timeout-*, oom-* or leak-*.
#
#   KORVANE_PARSER_FUZZ_SECONDS   how long to fuzz (default 10; `make fuzz` runs longer)
#
# Usage: fuzz_script_parser.sh PATH-TO-KORVANE (unused: the parser is built here)
set -u

name=fuzz_script_parser
fail() {
    echo "$name: FAIL: $*" >&2
    exit 1
}

src=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${KORVANE_PARSER_FUZZ_SECONDS:-10}
cxx=${KORVANE_FUZZ_CXX:-clang++}
command -v "$cxx" >/dev/null ||
    fail "'$cxx' is not installed (scripts/install-deps.sh installs clang and libclang-rt-14-dev)"

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$name.XXXXXX") || fail "no work directory"
trap 'rm -rf "$work"' EXIT

"$cxx" -std=c++20 -g -O1 -Wall -Wextra -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=all -I"$src/record/include" -I"$src/host/include" \
    -I"$src/platform/include" "$src/fuzz/script_parser_fuzz.cpp" "$src/record/script.cpp" \
    -I"$src/platform" "$src/platform/posix/files.cpp" "$src/platform/common/write_through.cpp" \
    -o "$work/fuzzer" 2>"$work/build.log" ||
    { cat "$work/build.log" >&2; fail "the fuzzer does not build"; }

# New inputs go to the scratch corpus (the first directory); the seeds in
# the repository are only read.
mkdir "$work/corpus"
"$work/fuzzer" "$work/corpus" "$src/fuzz/corpus" \
    -dict="$src/fuzz/script.dict" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$PWD/" >"$work/fuzz.log" 2>&1
status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log")
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/fuzz.log" >&2
    fail "libFuzzer stopped with status $status after ${runs:-?} inputs"
fi
[ -n "$runs" ] && [ "$runs" -gt 0 ] || { tail -n 30 "$work/fuzz.log" >&2; fail "no inputs were run"; }
echo "$name: $runs inputs in ${seconds}s, corpus of $(ls "$work/corpus" | wc -l) new inputs, no finding"
