// The board's cells as the screen shows them, for the pointer and for the
// hosts that read the board out (board_reading.h). The program
// on the PC reads the mouse driver's position over 0..632 by 0..192 and
// divides it into equal bands, one per row of cells from the top and,
// within a row, one per cell from the left; positions beyond fall into the
// last band. A pointer mapped linearly onto the driver therefore selects
// another cell than the one under it for most cells. Found on the screen
// (the largest filled ellipses the PC says are intact, in rows of equal
// height), each cell gets the middle of its own bands, so that a pointer
// over the cell's circle selects that very cell. The cells are numbered in
// that order (rows from the top, cells from the left), and each knows its
// neighbours in the six directions.
#pragma once

#include <array>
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
    // Counts up each time another board is taken.
    int revision() const { return revision_; }
    int size() const { return static_cast<int>(cells_.size()); }
    int x_radius() const { return x_radius_; }
    // How many cells each row has, from the top.
    const std::vector<int>& rows() const { return row_lengths_; }
    // Row and place in the row (both from 1) of cell `index` (from 0).
    int row_of(int index) const { return cells_[static_cast<std::size_t>(index)].row; }
    int place_in_row(int index) const { return cells_[static_cast<std::size_t>(index)].place; }
    // The cell whose centre is (x, y), or -1; cell `index`'s centre.
    int index_at(int x, int y) const;
    int x_of(int index) const { return cells_[static_cast<std::size_t>(index)].x; }
    int y_of(int index) const { return cells_[static_cast<std::size_t>(index)].y; }
    // The six directions, as the cursor keys move: right, down-right,
    // down-left, left, up-left, up-right.
    static constexpr int directions = 6;
    // The neighbour of `index` in `direction`, or -1 past the edge.
    int next(int index, int direction) const {
        return cells_[static_cast<std::size_t>(index)].next[static_cast<std::size_t>(direction)];
    }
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
        int row = 0;  // from 1
        int place = 0;
        std::array<int, directions> next{};
    };
    // Numbers the cells taken and links the neighbours: two radii apart in
    // a row, one radius across in the next row up or down.
    void link();

    MouseMapping mapping_;
    std::vector<Cell> cells_;  // rows from the top, cells from the left
    int x_radius_ = 0;
    int y_radius_ = 0;
    int width_ = 0;
    int height_ = 0;
    int revision_ = 0;
    std::vector<int> row_lengths_;
    std::vector<Cell> found_;  // the cells of the screen being looked at
};

}  // namespace korvane::host
