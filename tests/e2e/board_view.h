// Looking at the board in the end-to-end runs: where the cells of the VGA
// board lie on the screen, and on which cells a screenshot shows the
// cursor dot.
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

// The centres of cells 1..88 on the 640 x 480 screen: nine rows 39 pixels
// apart from y 83, cells 46 pixels apart, each row set in by 23 pixels per
// step from the middle row, whose first cell is at x 54. The hit map gives
// each cell's row and column.
inline std::vector<CellCentre> vgacentres() {
    mousemap map{};
    mouseboardinit(&map, 9, 12);
    std::vector<CellCentre> centres(89);
    for (int row = 1; row <= map.mrows; ++row) {
        for (int col = 1; col <= map.boxes[row].mcols; ++col) {
            centres[map.boxes[row].circnum[col]] = {54 + 23 * std::abs(row - 5) + 46 * (col - 1),
                                                    83 + 39 * (row - 1)};
        }
    }
    return centres;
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
