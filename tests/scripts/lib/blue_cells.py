#!/usr/bin/python3
"""Counts the cells of a captured terminal screen (tmux capture-pane -e)
that show the game's circle colour, a blue, in rows FIRST to LAST (from 0):
a cell counts when its background is blue, or its symbol is drawn in blue.
The parsing is tools/ansi2png.py's.

Usage: blue_cells.py CAPTURE.ansi COLUMNS ROWS FIRST LAST
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools"))
import ansi2png  # noqa: E402


def blue(colour):
    r, g, b = colour
    return b > r + 40 and b > g + 40


def main():
    path, cols, rows, first, last = sys.argv[1], *map(int, sys.argv[2:6])
    text = open(path, encoding="utf-8", errors="replace").read()
    grid = ansi2png.parse(text, cols, rows)
    count = 0
    for row in grid[first:last + 1]:
        for char, fg, bg in row:
            count += blue(bg) or (char != " " and blue(fg))
    print(count)


if __name__ == "__main__":
    main()
