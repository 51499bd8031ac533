#!/usr/bin/python3
"""Draws a captured terminal screen (tmux capture-pane -e, or any ANSI text)
as a PNG, so that a person can look at what the terminal showed.

Cells are CELL_W x CELL_H pixels. Block elements, quadrants, sextants and
braille are drawn geometrically, as terminals that draw these symbols
themselves do; other characters come from DejaVu Sans Mono.

Usage: ansi2png.py INPUT.ansi OUTPUT.png [COLUMNS ROWS]
"""
import re
import sys

CELL_W, CELL_H = 8, 16
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"

XTERM16 = [
    (0, 0, 0), (205, 0, 0), (0, 205, 0), (205, 205, 0), (0, 0, 238), (205, 0, 205), (0, 205, 205),
    (229, 229, 229), (127, 127, 127), (255, 0, 0), (0, 255, 0), (255, 255, 0), (92, 92, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
DEFAULT_FG = (229, 229, 229)
DEFAULT_BG = (0, 0, 0)


def colour256(n):
    if n < 16:
        return XTERM16[n]
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return (steps[n // 36], steps[(n // 6) % 6], steps[n % 6])
    v = 8 + 10 * (n - 232)
    return (v, v, v)


def parse(text, cols, rows):
    """The screen as rows of (char, fg, bg) cells."""
    grid = [[(" ", DEFAULT_FG, DEFAULT_BG) for _ in range(cols)] for _ in range(rows)]
    x = y = 0
    fg, bg, inverse = DEFAULT_FG, DEFAULT_BG, False
    i = 0
    csi = re.compile(r"\x1b\[([?0-9;:]*)([@-~])")
    while i < len(text):
        c = text[i]
        if c == "\x1b":
            m = csi.match(text, i)
            if m:
                params, final = m.group(1), m.group(2)
                i = m.end()
                if final == "m":
                    nums = [int(p) if p else 0 for p in params.replace(":", ";").split(";")] if params else [0]
                    k = 0
                    while k < len(nums):
                        p = nums[k]
                        if p == 0:
                            fg, bg, inverse = DEFAULT_FG, DEFAULT_BG, False
                        elif p == 7:
                            inverse = True
                        elif p == 27:
                            inverse = False
                        elif 30 <= p <= 37:
                            fg = XTERM16[p - 30]
                        elif 90 <= p <= 97:
                            fg = XTERM16[p - 90 + 8]
                        elif 40 <= p <= 47:
                            bg = XTERM16[p - 40]
                        elif 100 <= p <= 107:
                            bg = XTERM16[p - 100 + 8]
                        elif p == 39:
                            fg = DEFAULT_FG
                        elif p == 49:
                            bg = DEFAULT_BG
                        elif p in (38, 48) and k + 1 < len(nums):
                            if nums[k + 1] == 2 and k + 4 < len(nums):
                                colour = tuple(nums[k + 2:k + 5])
                                k += 4
                            elif nums[k + 1] == 5 and k + 2 < len(nums):
                                colour = colour256(nums[k + 2])
                                k += 2
                            else:
                                colour = None
                            if colour is not None:
                                if p == 38:
                                    fg = colour
                                else:
                                    bg = colour
                        k += 1
                elif final == "H":
                    parts = (params.split(";") + ["", ""])[:2]
                    y = (int(parts[0]) if parts[0] else 1) - 1
                    x = (int(parts[1]) if parts[1] else 1) - 1
                elif final == "C":
                    x += int(params) if params else 1
                continue
            i += 1
            continue
        i += 1
        if c == "\n":
            x, y = 0, y + 1
            continue
        if c == "\r":
            x = 0
            continue
        if 0 <= y < rows and 0 <= x < cols:
            f, b = (bg, fg) if inverse else (fg, bg)
            grid[y][x] = (c, f, b)
        x += 1
    return grid


def block_rects(code):
    """Filled parts of a block element as (x0, y0, x1, y1) in 0..1, or None."""
    if code == 0x2580:
        return [(0, 0, 1, 0.5)]
    if 0x2581 <= code <= 0x2588:
        return [(0, 1 - (code - 0x2580) / 8, 1, 1)]
    if 0x2589 <= code <= 0x258F:
        return [(0, 0, (0x2590 - code) / 8, 1)]
    if code == 0x2590:
        return [(0.5, 0, 1, 1)]
    if code == 0x2594:
        return [(0, 0, 1, 1 / 8)]
    if code == 0x2595:
        return [(7 / 8, 0, 1, 1)]
    quads = {0x2596: "3", 0x2597: "4", 0x2598: "1", 0x2599: "134", 0x259A: "14", 0x259B: "123",
             0x259C: "124", 0x259D: "2", 0x259E: "23", 0x259F: "234"}
    if code in quads:
        where = {"1": (0, 0, 0.5, 0.5), "2": (0.5, 0, 1, 0.5), "3": (0, 0.5, 0.5, 1), "4": (0.5, 0.5, 1, 1)}
        return [where[q] for q in quads[code]]
    if 0x1FB00 <= code <= 0x1FB3B:
        # Sextants: bits 1..6 over a 2 x 3 grid, skipping the two that are half blocks.
        n = code - 0x1FB00 + 1
        if n >= 21:
            n += 1
        if n >= 42:
            n += 1
        rects = []
        for bit in range(6):
            if n & (1 << bit):
                col, row = bit % 2, bit // 2
                rects.append((col / 2, row / 3, (col + 1) / 2, (row + 1) / 3))
        return rects
    return None


def mix(a, b, t):
    return tuple(int(a[k] * (1 - t) + b[k] * t) for k in range(3))


def draw(grid, path):
    from PIL import Image, ImageDraw, ImageFont

    rows, cols = len(grid), len(grid[0])
    image = Image.new("RGB", (cols * CELL_W, rows * CELL_H), DEFAULT_BG)
    pen = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, CELL_H - 3)
    for y, row in enumerate(grid):
        for x, (c, fg, bg) in enumerate(row):
            x0, y0 = x * CELL_W, y * CELL_H
            pen.rectangle([x0, y0, x0 + CELL_W - 1, y0 + CELL_H - 1], fill=bg)
            code = ord(c)
            if c == " ":
                continue
            if code in (0x2591, 0x2592, 0x2593):
                pen.rectangle([x0, y0, x0 + CELL_W - 1, y0 + CELL_H - 1],
                              fill=mix(bg, fg, (code - 0x2590) / 4))
                continue
            rects = block_rects(code)
            if rects is not None:
                for (a, b, c2, d) in rects:
                    pen.rectangle([x0 + round(a * CELL_W), y0 + round(b * CELL_H),
                                   x0 + round(c2 * CELL_W) - 1, y0 + round(d * CELL_H) - 1], fill=fg)
                continue
            if 0x2800 <= code <= 0x28FF:
                bits = code - 0x2800
                order = [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2), (0, 3), (1, 3)]
                for bit, (col, row) in enumerate(order):
                    if bits & (1 << bit):
                        cx = x0 + col * CELL_W // 2 + 1
                        cy = y0 + row * CELL_H // 4 + 1
                        pen.rectangle([cx, cy, cx + CELL_W // 2 - 3, cy + CELL_H // 4 - 3], fill=fg)
                continue
            pen.text((x0, y0), c, font=font, fill=fg)
    image.save(path)


def main():
    source, dest = sys.argv[1], sys.argv[2]
    text = open(source, encoding="utf-8", errors="replace").read()
    if len(sys.argv) >= 5:
        cols, rows = int(sys.argv[3]), int(sys.argv[4])
    else:
        lines = text.split("\n")
        rows = len(lines)
        cols = max(len(re.sub(r"\x1b\[[?0-9;:]*[@-~]", "", line)) for line in lines) or 1
    draw(parse(text, cols, rows), dest)


if __name__ == "__main__":
    main()
