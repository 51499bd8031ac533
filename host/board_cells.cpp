// Finding the board's cells among the screen's filled ellipses, and the cell
// a point of the screen selects.
#include "host/board_cells.h"

#include <algorithm>
#include <utility>

namespace korvane::host {

namespace {

// The middle of band `index` (from 0) of `count` equal bands over 0..range.
int band_middle(std::size_t index, std::size_t count, int range) {
    return static_cast<int>((2 * index + 1) * static_cast<std::size_t>(range) / (2 * count));
}

}  // namespace

std::optional<MouseMapping> mouse_mapping_named(std::string_view name) {
    if (name == "cells") return MouseMapping::cells;
    if (name == "linear") return MouseMapping::linear;
    return std::nullopt;
}

void BoardCells::update(const Screen& screen) {
    if (mapping_ == MouseMapping::linear || screen.ellipses.empty()) return;
    // The cells are the largest ellipses; the cursor's dot is a smaller one.
    int rx = 0;
    int ry = 0;
    for (const FilledEllipse& e : screen.ellipses) {
        if (e.x_radius > rx || (e.x_radius == rx && e.y_radius > ry)) {
            rx = e.x_radius;
            ry = e.y_radius;
        }
    }
    if (rx <= 0 || ry <= 0) return;
    // Rows from the top, cells from the left.
    found_.clear();
    for (const FilledEllipse& e : screen.ellipses) {
        if (e.x_radius == rx && e.y_radius == ry) found_.push_back({e.x, e.y, {}, 0, 0, {}});
    }
    std::sort(found_.begin(), found_.end(), [](const Cell& a, const Cell& b) {
        return std::pair(a.y, a.x) < std::pair(b.y, b.x);
    });
    const auto same_place = [](const Cell& a, const Cell& b) { return a.x == b.x && a.y == b.y; };
    if (rx == x_radius_ && ry == y_radius_ && screen.width == width_ && screen.height == height_ &&
        std::equal(found_.begin(), found_.end(), cells_.begin(), cells_.end(), same_place)) {
        return;  // the same board, perhaps with other owners
    }

    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < found_.size(); ++i) {
        if (i == 0 || found_[i].y != found_[i - 1].y) starts.push_back(i);
    }
    starts.push_back(found_.size());
    const std::size_t rows = starts.size() - 1;
    if (rows % 2 == 0) return;
    // Each row a cell shorter than the next one towards the middle row.
    const std::size_t middle = rows / 2;
    const std::size_t widest = starts[middle + 1] - starts[middle];
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t distance = row < middle ? middle - row : row - middle;
        const std::size_t count = starts[row + 1] - starts[row];
        if (widest <= distance || count != widest - distance) return;
        for (std::size_t column = 0; column < count; ++column) {
            found_[starts[row] + column].selects = {band_middle(column, count, band_width),
                                                    band_middle(row, rows, band_height)};
        }
    }
    std::swap(cells_, found_);
    x_radius_ = rx;
    y_radius_ = ry;
    width_ = screen.width;
    height_ = screen.height;
    ++revision_;
    link();
}

void BoardCells::link() {
    row_lengths_.clear();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (i == 0 || cells_[i].y != cells_[i - 1].y) row_lengths_.push_back(0);
        cells_[i].row = static_cast<int>(row_lengths_.size());
        cells_[i].place = ++row_lengths_.back();
    }
    for (Cell& c : cells_) {
        c.next.fill(-1);
        for (std::size_t j = 0; j < cells_.size(); ++j) {
            const Cell& o = cells_[j];
            const int dx = o.x - c.x;
            const int rows_apart = o.row - c.row;
            int direction = -1;
            if (rows_apart == 0 && (dx == 2 * x_radius_ || dx == -2 * x_radius_))
                direction = dx > 0 ? 0 : 3;
            if (rows_apart == 1 && (dx == x_radius_ || dx == -x_radius_))
                direction = dx > 0 ? 1 : 2;
            if (rows_apart == -1 && (dx == x_radius_ || dx == -x_radius_))
                direction = dx < 0 ? 4 : 5;
            if (direction >= 0) c.next[static_cast<std::size_t>(direction)] = static_cast<int>(j);
        }
    }
}

int BoardCells::index_at(int x, int y) const {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].x == x && cells_[i].y == y) return static_cast<int>(i);
    }
    return -1;
}

std::optional<DriverPoint> BoardCells::select(double x, double y) const {
    // Distances in radii, so that a circle on a screen of tall pixels (an
    // ellipse in pixels) is round again.
    const Cell* nearest = nullptr;
    double best = 0;
    for (const Cell& cell : cells_) {
        const double dx = (x - cell.x) / x_radius_;
        const double dy = (y - cell.y) / y_radius_;
        const double distance = dx * dx + dy * dy;
        if (!nearest || distance < best) {
            nearest = &cell;
            best = distance;
        }
    }
    // Half a radius beyond the rim; the gaps between cells are nearer.
    if (!nearest || best > 1.5 * 1.5) return std::nullopt;
    return nearest->selects;
}

}  // namespace korvane::host
