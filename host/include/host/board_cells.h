// The board's cells as the screen shows them, for the pointer. The program
// on the PC reads the mouse driver's position over 0..632 by 0..192 and
// divides it into equal bands, one per row of cells from the top and,
// within a row, one per cell from the left; positions beyond fall into the
// last band. A pointer mapped linearly onto the driver therefore selects
// another cell than the one under it for most cells. Found on the screen
// (the largest filled ellipses the PC says are intact, in rows of equal
// height), each cell gets the middle of its own bands, so that a pointer
// over the cell's circle selects that very cell.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace korvane::host {

// The mouse driver's virtual screen: x 0..639, y 0..199.
inline constexpr int driver_width = 640;
inline constexpr int driver_height = 200;

// The part of it the program divides among the cells.
inline constexpr int band_width = 632;
inline constexpr int band_height = 192;

struct DriverPoint {
    int x = 0;
    int y = 0;
    bool operator==(const DriverPoint&) const = default;
};

// How a host maps the pointer onto the driver: onto the cell under it (the
// default), or linearly over the whole picture, as the PC's own mouse moved.
enum class MouseMapping { cells, linear };
// "cells" or "linear"; nothing for any other name.
std::optional<MouseMapping> mouse_mapping_named(std::string_view name);

class BoardCells {
  public:
    // A host mapping linearly keeps no board, and so never selects a cell.
    explicit BoardCells(MouseMapping mapping = MouseMapping::cells) : mapping_(mapping) {}

    // Takes the board `screen` shows when it shows one whole: an odd number
    // of rows, each a cell shorter than the one next to it on the way to
    // the middle row. Otherwise (a text page, a cell drawn over) the board
    // last seen stays: its cells do not move while the program runs.
    void update(const Screen& screen);

    bool empty() const { return cells_.empty(); }
    // The size of the screen the board was found on, in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    // The driver position that selects the cell at (x, y) of that screen:
    // the cell whose circle holds it or, between cells, the nearest; nothing
    // off the board (further than half a radius beyond every cell's rim).
    std::optional<DriverPoint> select(double x, double y) const;

  private:
    struct Cell {
        int x = 0;
        int y = 0;
        DriverPoint selects;
    };

    MouseMapping mapping_;
    std::vector<Cell> cells_;  // rows from the top, cells from the left
    int x_radius_ = 0;
    int y_radius_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> found_;  // the cells of the screen being looked at
};

}  // namespace korvane::host
