#!/usr/bin/env bash
# The terminal's mouse over every cell, in tmux: on each adapter, at 160 x
# 50 and resized to 80 x 24, an SGR motion report is sent for the terminal
# cell under the drawn centre of each of the 88 cells in turn. The
# recording holds what the mouse driver was given: each position must be
# one that the game's bands turn into that very cell.
#
# Usage: term_pointer_cells_tmux.sh PATH-TO-KORVANE
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/board_cells.sh"
tmux_begin term_pointer_cells_tmux "${1:?usage: term_pointer_cells_tmux.sh PATH-TO-KORVANE}"

adapters=(vga ega herc)
for adapter in "${adapters[@]}"; do
    start "$adapter" -- --host=term --adapter="$adapter" --no-journal \
        "--record=$TMUX_WORK/$adapter.rec" "--term-log=$TMUX_WORK/$adapter.log"
done

# The motion reports (no button held) for the cells under the centres, in
# a terminal of COLUMNS x ROWS whose cells are CELL (from the log, WxH; 0x0
# when the terminal does not say, then taken as twice as tall as wide). The
# picture is the largest 4:3 area of whole cells, centred.
reports() {
    local adapter=$1 columns=$2 rows=$3 cell=$4
    board_cells "$adapter" | awk -v C="$columns" -v R="$rows" -v cell="$cell" '
        BEGIN {
            split(cell, c, "x"); cw = c[1] + 0; ch = c[2] + 0
            if (cw <= 0 || ch <= 0) { cw = 1; ch = 2 }
            wide = int((R * ch * 8 + 3 * cw) / (6 * cw))
            if (wide <= C) { ar = R; ac = wide < 1 ? 1 : wide }
            else { ac = C; ar = int((C * cw * 6 + 4 * ch) / (8 * ch)); if (ar < 1) ar = 1; if (ar > R) ar = R }
            left = int((C - ac) / 2); top = int((R - ar) / 2)
        }
        NR == 1 { w = $1; h = $2; next }
        { printf "\033[<35;%d;%dM", left + int($2 * ac / w) + 1, top + int($3 * ar / h) + 1 }'
}

expected=$(for size in 1 2; do seq 88; done)
for adapter in "${adapters[@]}"; do
    wait_for "$adapter" "You go first" || continue
    cell=$(awk '/^[0-9]+ mode / { for (i = 1; i <= NF; i++) if ($i == "cell") print $(i + 1); exit }' \
        "$TMUX_WORK/$adapter.log")
    keys "$adapter" -l "$(reports "$adapter" 160 50 "$cell")"
    tmux -L "$TMUX_SOCKET" resize-window -t "$adapter" -x 80 -y 24
    wait_log "$adapter" "refit 80x24" || continue
    keys "$adapter" -l "$(reports "$adapter" 80 24 "$cell")"
    keys "$adapter" q
done
for adapter in "${adapters[@]}"; do
    wait_for "$adapter" "EXIT=0" 10 || continue
    selected=$(recorded_cells "$TMUX_WORK/$adapter.rec")
    if [ "$selected" != "$expected" ]; then
        paste <(echo "$expected") <(echo "$selected") |
            awk '$1 != $2 { print "    centre of cell " $1 " selected " $2 }' | head -n 20 >&2
        fail "$adapter: a report over a cell's centre selected another cell"
        continue
    fi
    echo "term_pointer_cells_tmux: $adapter: the 88 centres selected their own cells at 160x50 and 80x24"
done
tmux_end
