#!/usr/bin/env bash
# Cross-builds the libraries the Windows program links (SDL2 and libpng, as
# static libraries) from Debian's source packages, into a cache that is
# used again as long as Debian's versions of them stay the same.
#
#   windows-libs.sh CACHE TOOLCHAIN-FILE
#
# CACHE gets apt/ (a private source list, deb-src of bookworm main and its
# security updates, and its package lists: the system's apt is not
# touched), src/ (the unpacked sources) and prefix/ (the libraries and their
# headers, with versions.txt naming what they were built from). Without a
# network the cache is used as it is. Nothing is fetched but Debian's
# source packages.
set -euo pipefail

cache=${1:?usage: windows-libs.sh CACHE TOOLCHAIN-FILE}
toolchain=${2:?usage: windows-libs.sh CACHE TOOLCHAIN-FILE}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
toolchain=$(cd "$(dirname "$toolchain")" && pwd)/$(basename "$toolchain")
jobs=${JOBS:-$(nproc)}
packages=(libsdl2 libpng1.6)

apt=$cache/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
cat >"$apt/debian.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o "Dir::Etc::SourceList=$apt/debian.sources" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root
  -o Debug::NoLocking=1)

# The newest version of a source package in the lists.
newest() {
  local best= v
  for v in $(apt-cache "${apt_options[@]}" showsrc --only-source "$1" 2>/dev/null |
    awk '/^Version:/ { print $2 }'); do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done
  printf '%s\n' "$best"
}

prefix=$cache/prefix
stamp=$prefix/versions.txt
if ! apt-get "${apt_options[@]}" -qq update 2>"$apt/update.log"; then
  if [ -s "$stamp" ]; then
    echo "windows-libs: Debian's source lists cannot be had; using the libraries built from:"
    sed 's/^/  /' "$stamp"
    exit 0
  fi
  cat "$apt/update.log" >&2
  echo "windows-libs: cannot fetch Debian's source lists" >&2
  exit 1
fi

wanted=
for p in "${packages[@]}"; do
  v=$(newest "$p")
  [ -n "$v" ] || { echo "windows-libs: no source package $p in bookworm" >&2; exit 1; }
  wanted+="$p $v"$'\n'
done
if [ -s "$stamp" ] && [ "$(cat "$stamp")" = "${wanted%$'\n'}" ]; then
  exit 0
fi

echo "windows-libs: building for Windows:"
printf '%s' "$wanted" | sed 's/^/  /'
rm -rf "$prefix" "$cache/src"
mkdir -p "$cache/src"
cd "$cache/src"
while read -r p v; do
  apt-get "${apt_options[@]}" -qq source --download-only "$p=$v" >/dev/null
  dpkg-source --no-check -x "${p}_${v#*:}.dsc" "$p" >/dev/null
done <<<"${wanted%$'\n'}"

cross=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix" -DKORVANE_WINDOWS_PREFIX="$prefix")
build() {  # build SOURCE OPTION...
  local source=$1
  shift
  cmake -S "$source" -B "$source-build" "${cross[@]}" "$@" >"$source-build.log" 2>&1 &&
    cmake --build "$source-build" -j "$jobs" >>"$source-build.log" 2>&1 &&
    cmake --install "$source-build" >>"$source-build.log" 2>&1 ||
    { tail -n 30 "$source-build.log" >&2; echo "windows-libs: $source did not build" >&2; exit 1; }
}
# The game links SDL statically: one DLL of its own (the window's module)
# and none of SDL's.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
# The licences of what the program contains, for its zip.
mkdir -p "$prefix/licences"
cp libsdl2/LICENSE.txt "$prefix/licences/SDL2.txt"
cp libpng1.6/LICENSE "$prefix/licences/libpng.txt"
printf '%s' "$wanted" >"$stamp"
