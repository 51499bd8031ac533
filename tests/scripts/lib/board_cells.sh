# The board's 88 cells as the game lays them out on each adapter, and the
# cell the game's mouse step selects for a mouse driver position, for the
# scripts that point at every cell in a real window or terminal. Worked out
# here from the board's rules (not asked of the program), so that a fault
# in the hosts' pointer mapping cannot hide behind the same fault here.

# board_cells ADAPTER: one line per cell, in cell order, "CELL X Y" (the
# centre in screen pixels), after a first line "WIDTH HEIGHT" of the screen.
board_cells() {
    local size
    case $1 in
        vga) size="640 480 10000" ;;
        ega) size="640 350 7750" ;;
        herc) size="720 348 7500" ;;
        *) return 1 ;;
    esac
    awk -v size="$size" 'BEGIN {
        split(size, s, " ")
        w = s[1]; h = s[2]; xasp = s[3]
        xmax = w - 1; ymax = h - 1
        r = int(int(xmax * 9 / 20) / 12)
        x1 = int(xmax / 20) + r; y1 = int(ymax / 2)
        yoff = int(r * 1.732 * xasp / 10000)
        print w, h
        n = 0
        for (i = 1; i <= 12; i++) print ++n, x1 + 2 * r * (i - 1), y1
        for (j = 1; j <= 4; j++) {
            for (i = 1; i <= 12 - j; i++) {
                x = x1 + j * r + 2 * r * (i - 1)
                print ++n, x, y1 + j * yoff
                print ++n, x, y1 - j * yoff
            }
        }
    }'
}

# recorded_cells FILE: the cell each "mouse X Y" line of recording FILE
# selects, one a line: nine equal bands of 0..192 for the rows from the
# top, and within a row equal bands of 0..632 for its cells from the left,
# the last band taking what lies beyond.
recorded_cells() {
    awk 'BEGIN {
        # Row k of the hit map (1 at the top, 5 the middle) and its cells.
        n = 0
        for (c = 1; c <= 12; c++) map[5, c] = ++n
        for (j = 1; j <= 4; j++) {
            for (c = 1; c <= 12 - j; c++) { map[5 + j, c] = ++n; map[5 - j, c] = ++n }
        }
    }
    $1 == "mouse" {
        row = int(9 * $3 / 192) + 1; if (row >= 9) row = 9
        cols = 12 - (row > 5 ? row - 5 : 5 - row)
        col = int(cols * $2 / 632) + 1; if (col >= cols) col = cols
        print map[row, col]
    }' "$1"
}
