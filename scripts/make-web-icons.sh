#!/bin/sh
# Draws the page's icons (web/korvane-192.png, web/korvane-512.png) from the
# desktop icon: rendered by librsvg's rsvg-convert (Debian's librsvg2-bin),
# then stored with the EGA's colour levels as small indexed PNGs.
set -eu
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" data/org.korvane.Korvane.svg -o "$tmp/icon.png"
  node scripts/palette-png.mjs "$tmp/icon.png" "web/korvane-$size.png"
done
