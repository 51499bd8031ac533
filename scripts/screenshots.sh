#!/usr/bin/env bash
# Makes the README's pictures: the board on VGA, EGA and Hercules part-way
# through a demo game, and the help screen. The headless host writes the
# screen one pixel per framebuffer pixel; each picture is then shown as the
# window shows it, on a 4:3 monitor (whole-multiple sharp scaling, then the
# remaining fraction smoothed), at 1280 x 960.
# Usage: scripts/screenshots.sh KORVANE_EXECUTABLE OUTPUT_DIRECTORY
set -euo pipefail

korvane=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# As the window shows a picture of WxH: sharp to the largest whole multiple
# per axis, smooth for the rest.
monitor() {
    local in=$1 dest=$2 w h fx fy
    read -r w h <<<"$(identify -format '%w %h' "$in")"
    fx=$((1280 / w)); fy=$((960 / h))
    convert "$in" -filter point -resize "$((w * fx))x$((h * fy))!" \
        -filter triangle -resize '1280x960!' -strip "$dest"
}

# Start-up takes two seconds; the demo then plays both sides.
cat > board.script <<'SCRIPT'
wait 2100
key +
wait 14000
shot board.png
wait 100
key q
SCRIPT
for adapter in vga ega herc; do
    "$korvane" --host=headless --frozen-time --epoch=1000 --no-mouse \
        --adapter="$adapter" --script=board.script >/dev/null
    monitor board.png "$out/board-$adapter.png"
done

cat > help.script <<'SCRIPT'
wait 2100
key ?
wait 100
shot help.png
key x
wait 100
key q
SCRIPT
"$korvane" --host=headless --frozen-time --no-mouse --script=help.script >/dev/null
monitor help.png "$out/help.png"
echo "written: $out/board-vga.png board-ega.png board-herc.png help.png"
