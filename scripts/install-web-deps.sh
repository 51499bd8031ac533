#!/usr/bin/env bash
# Installs what the browser version needs beyond the native build, and only
# what is missing: Debian's emscripten (works offline from its own cache),
# Chromium for the page's tests, npm for puppeteer-core (which downloads no
# browser). Uses sudo when not run as root.
set -euo pipefail

missing=()
command -v em++ >/dev/null || missing+=(emscripten)
command -v chromium >/dev/null || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
