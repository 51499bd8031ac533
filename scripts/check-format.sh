#!/usr/bin/env bash
# Every C++ source formatted as .clang-format says: the files given, or
# every .cpp and .h that git tracks. make lint and the suite run it.
#
# Usage: scripts/check-format.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
    set -- "${files[@]}"
fi
clang-format --dry-run -Werror "$@"
echo "check-format: $# files formatted"
