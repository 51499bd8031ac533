#!/usr/bin/env bash
# Installs the Debian packages KORVANE needs, only those that are missing;
# uses sudo when not run as root.
#
#   install-deps.sh play     what building and playing need (make play)
#   install-deps.sh [all]    that and what the tests and the maintainers'
#                            benchmarks need (make test)
#   install-deps.sh windows  what the Windows build and its tests under Wine
#                            need (make windows, make test-windows)
#   install-deps.sh --list [play|all|windows]   the packages of the set, one a line
set -euo pipefail

play_packages=(
  g++ cmake make pkg-config        # the build
  libsdl2-dev libx11-dev           # the window, keyboard, mouse and speaker; the display's loss
  libpng-dev                       # screenshots
  libchafa-dev zlib1g-dev          # the terminal host: symbols and sixels, kitty's compression
)
test_packages=(
  tmux xterm kitty python3-pil     # the terminal host's tests in real terminals; screens as PNG
  libgtest-dev googletest          # the tests
  xvfb xdotool imagemagick x11-utils  # the real-window tests under a virtual X server
  python3                          # ... which close the window as a window manager does
  dpkg-dev file                    # the Debian package (cpack -G DEB, computed dependencies)
  desktop-file-utils appstream lintian man-db groff-base  # its validators
  libxext-dev libxtst-dev          # make latency's probe, which watches the window
  clang libclang-rt-14-dev         # the script-parser fuzzer (libFuzzer)
  clang-format                     # the formatting check
  valgrind                         # make game-cost
)
windows_packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev  # the cross compiler, its C library and Win32 headers
  libz-mingw-w64-dev                               # zlib for it (libpng's compression)
  cmake make dpkg-dev xz-utils zip                 # the libraries' sources unpacked, the zip made
  wine64 xvfb xdotool imagemagick                  # the Windows program tested under Wine on Xvfb
)

list=
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
case "${1:-all}" in
  play) packages=("${play_packages[@]}") ;;
  all) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  *) echo "usage: install-deps.sh [--list] [play|all|windows]" >&2; exit 64 ;;
esac

if [ -n "$list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
source "$(dirname "$0")/lib/apt-install.sh"
apt_install_missing "${packages[@]}"
