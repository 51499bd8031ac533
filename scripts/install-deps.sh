#!/usr/bin/env bash
# Installs the Debian packages KORVANE needs to build, play and test, and only
# those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  g++ cmake make pkg-config        # the build
  libsdl2-dev                      # the window, keyboard, mouse and speaker
  libpng-dev                       # headless screenshots
  libchafa-dev zlib1g-dev          # the terminal host: symbols and sixels, kitty's compression
  tmux xterm kitty python3-pil     # its tests in real terminals; captured screens as PNG
  libgtest-dev googletest          # the tests
  xvfb xdotool imagemagick x11-utils  # the real-window tests under a virtual X server
  python3                          # ... which close the window as a window manager does
  dpkg-dev file                    # the Debian package (cpack -G DEB, computed dependencies)
  desktop-file-utils appstream lintian man-db groff-base  # its validators
  libx11-dev libxext-dev libxtst-dev  # make latency's probe, which watches the window
  clang libclang-rt-14-dev         # the script-parser fuzzer (libFuzzer)
  clang-format                     # the formatting check
  valgrind                         # make game-cost
)

source "$(dirname "$0")/lib/apt-install.sh"
apt_install_missing "${packages[@]}"
