// Looking at the board in the end-to-end runs: where the cells lie on the
// screen of each adapter, which side a screenshot shows on a cell, and on
// which cells it shows the cursor dot.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "control/mouse.h"
#include "tests/support/run_korvane.h"

namespace korvane::testing {

struct CellCentre {
    int x = 0;
    int y = 0;
};

// Where the board lies on one adapter's screen: the centre of cell 1 (the
// left end of the middle row), the cell radius and the distance between
// rows. Each row away from the middle is set in by one radius.
struct BoardGeometry {
    int x1 = 0;
    int y1 = 0;
    int r = 0;
    int yoff = 0;
};

// The three screens: "vga" 640 x 480, "ega" 640 x 350, "herc" 720 x 348.
inline BoardGeometry boardgeometry(const std::string& adapter) {
    if (adapter == "ega") return {54, 174, 23, 30};
    if (adapter == "herc") return {61, 173, 26, 33};
    return {54, 239, 23, 39};
}

// The centres of cells 1..88 on that screen; the hit map gives each cell's
// row (from the top) and column (from the left).
inline std::vector<CellCentre> cellcentres(const std::string& adapter) {
    const BoardGeometry g = boardgeometry(adapter);
    mousemap map{};
    mouseboardinit(&map, 9, 12);
    std::vector<CellCentre> centres(89);
    for (int row = 1; row <= map.mrows; ++row) {
        for (int col = 1; col <= map.boxes[row].mcols; ++col) {
            centres[map.boxes[row].circnum[col]] = {
                g.x1 + g.r * std::abs(row - 5) + 2 * g.r * (col - 1), g.y1 + g.yoff * (row - 5)};
        }
    }
    return centres;
}

// On the 640 x 480 screen: nine rows 39 pixels apart from y 83, cells 46
// pixels apart, the middle row's first cell at x 54.
inline std::vector<CellCentre> vgacentres() {
    return cellcentres("vga");
}

// The side a cell shows, read from an 8 x 8 patch of its fill left of the
// cursor dot: 0 for an empty cell (no ink), 7 for the hatch (its ink runs
// in diagonal lines), 11 for the close dots (ink on every other pixel of
// every other row, never two pixels touching).
inline int cellfill(const Image& image, CellCentre c) {
    const auto ink = [&](int x, int y) { return image.at(x, y) != 0x000000; };
    bool any = false;
    bool diagonal = false;
    for (int y = c.y - 4; y < c.y + 4; ++y) {
        for (int x = c.x - 16; x < c.x - 8; ++x) {
            if (!ink(x, y)) continue;
            any = true;
            if (ink(x + 1, y + 1) || ink(x + 1, y - 1)) diagonal = true;
        }
    }
    if (!any) return 0;
    return diagonal ? 7 : 11;
}

// The cells showing the cursor dot, whose white outline of radius 6 passes
// six pixels right of the centre (nothing else inside a cell is white).
inline std::vector<int> cursorcells(const Image& image) {
    constexpr unsigned white = 0xFFFFFF;
    const std::vector<CellCentre> centres = vgacentres();
    std::vector<int> cells;
    for (int c = 1; c <= 88; ++c) {
        if (image.at(centres[c].x + 6, centres[c].y) == white) cells.push_back(c);
    }
    return cells;
}

// The screenshot a script took with "shot NAME", in the run's directory.
inline Image shot(const Run& run, const std::string& name) {
    return read_png((std::filesystem::path(run.screenshot).parent_path() / name).string());
}

}  // namespace korvane::testing
