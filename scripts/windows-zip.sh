#!/usr/bin/env bash
# Packs the Windows build as the portable zip korvane-VERSION-win64.zip:
# one folder holding korvane.exe, its window's module korvane-window.dll
# (both stripped), README.txt for Windows players, LICENSE.txt and the
# licences of the libraries linked in; and beside the zip its SHA-256
# (korvane-VERSION-win64.zip.sha256, as sha256sum checks it). The files
# carry the time of the last commit, so that one source makes one zip.
#
#   windows-zip.sh GAME-BUILD LIBRARIES-PREFIX OUT-DIR
set -euo pipefail
build=${1:?usage: windows-zip.sh GAME-BUILD LIBRARIES-PREFIX OUT-DIR}
prefix=${2:?usage: windows-zip.sh GAME-BUILD LIBRARIES-PREFIX OUT-DIR}
out=${3:?usage: windows-zip.sh GAME-BUILD LIBRARIES-PREFIX OUT-DIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "windows-zip: no version in $build/CMakeCache.txt" >&2; exit 1; }
name=korvane-$version-win64
stage=$out/zip/$name
rm -rf "$out/zip"
mkdir -p "$stage/licences"

for f in korvane.exe korvane-window.dll; do
  x86_64-w64-mingw32-strip -o "$stage/$f" "$build/$f"
done
# Text for Notepad: lines ending in CR LF.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
sed "s/@VERSION@/$version/g" "$src/data/windows/README.txt" >"$out/zip/README.txt"
crlf "$out/zip/README.txt" "$stage/README.txt"
crlf "$src/LICENSE" "$stage/LICENSE.txt"
crlf "$prefix/licences/SDL2.txt" "$stage/licences/SDL2.txt"
crlf "$prefix/licences/libpng.txt" "$stage/licences/libpng.txt"
crlf /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/licences/zlib.txt"
crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/mingw-w64.txt"

stamp=$(git -C "$src" log -1 --format=%ct 2>/dev/null || date +%s)
find "$stage" -exec touch -h -d "@$stamp" {} +
zip_file=$out/$name.zip
rm -f "$zip_file"
(cd "$out/zip" && find "$name" | LC_ALL=C sort | TZ=UTC zip -X -9 -q "$zip_file" -@)
(cd "$out" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "$zip_file: $(stat -c %s "$zip_file") bytes"
