#!/usr/bin/env bash
# Installs what the browser version needs beyond the native build, and only
# what is missing: Debian's emscripten (it builds offline from its own
# cache), terser (node-terser), brotli and zopfli for the page's minified
# and precompressed files, Chromium for the page's tests and benchmarks,
# and Node.js with npm for puppeteer-core (which downloads no browser) when
# the machine has none. Uses sudo when not run as root.
set -euo pipefail

source "$(dirname "$0")/lib/apt-install.sh"
packages=(emscripten node-terser brotli zopfli chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
apt_install_missing "${packages[@]}"
