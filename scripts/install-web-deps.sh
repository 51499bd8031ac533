#!/usr/bin/env bash
# Installs what the browser version needs beyond the native build, and only
# what is missing: Debian's emscripten (it builds offline from its own
# cache), Chromium for the page's tests and benchmarks, and Node.js with npm
# for puppeteer-core (which downloads no browser) when the machine has none.
# Uses sudo when not run as root.
set -euo pipefail

missing=()
for p in emscripten chromium; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
