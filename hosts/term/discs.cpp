// Drawing the screen's filled circles as characters.
#include "discs.h"

#include <algorithm>
#include <cstdlib>

namespace korvane::term {

namespace {

// How far in a cell's middle must be, as the square of the fraction of the
// radius: the outer cells are left to the picture, which shows the rim.
constexpr double inside_limit = 0.7;

Cell inside_cell(const Disc& d, bool ascii) {
    switch (d.shape.pattern) {
        case 1:
            return Cell{U' ', d.fill, d.fill};
        case 7:
            return Cell{ascii ? U'+' : U'┼', d.fill, d.paper};
        case 11:
            return Cell{ascii ? U'.' : U'·', d.paper, d.fill};
        default:
            return Cell{ascii ? U'%' : U'▒', d.fill, d.paper};
    }
}

Cell dot_cell(const Disc& d, bool ascii) {
    return Cell{ascii ? U'o' : U'●', d.shape.pattern == 0 ? d.paper : d.fill, d.outline};
}

}  // namespace

bool discs_as_characters(const std::vector<Disc>& discs, int rows, int picture_height) {
    if (picture_height <= 0 || discs.empty()) return false;
    int tallest = 0;
    for (const Disc& d : discs) tallest = std::max(tallest, 2 * d.shape.y_radius + 1);
    return static_cast<long long>(tallest) * rows < 4LL * picture_height;
}

void draw_discs(const std::vector<Disc>& discs, int picture_width, int picture_height,
                const CellRect& area, bool ascii, CellGrid& grid) {
    if (picture_width <= 0 || picture_height <= 0 || area.columns <= 0 || area.rows <= 0) return;
    const double cell_width = static_cast<double>(picture_width) / area.columns;
    const double cell_height = static_cast<double>(picture_height) / area.rows;
    for (std::size_t k = 0; k < discs.size(); ++k) {
        const host::FilledEllipse& d = discs[k].shape;
        if (d.x_radius <= 0 || d.y_radius <= 0) continue;
        // Inside an earlier one, or no bigger than two cells either way: one
        // cell, the one its centre is in.
        const bool inside_another = std::any_of(
            discs.begin(), discs.begin() + static_cast<std::ptrdiff_t>(k), [&](const Disc& other) {
                const host::FilledEllipse& e = other.shape;
                return std::abs(d.x - e.x) + d.x_radius < e.x_radius &&
                       std::abs(d.y - e.y) + d.y_radius < e.y_radius;
            });
        if (inside_another ||
            (2 * d.x_radius + 1 <= 2 * cell_width && 2 * d.y_radius + 1 <= 2 * cell_height)) {
            const int column = area.left + static_cast<int>(d.x / cell_width);
            const int row = area.top + static_cast<int>(d.y / cell_height);
            if (column < area.left + area.columns && row < area.top + area.rows)
                grid.put(column, row, dot_cell(discs[k], ascii));
            continue;
        }
        // An empty circle is its rim, which the picture shows as well as it can.
        if (d.pattern == 0) continue;
        const Cell inside = inside_cell(discs[k], ascii);
        const int first_column = std::max(0, static_cast<int>((d.x - d.x_radius) / cell_width));
        const int last_column =
            std::min(area.columns - 1, static_cast<int>((d.x + d.x_radius) / cell_width));
        const int first_row = std::max(0, static_cast<int>((d.y - d.y_radius) / cell_height));
        const int last_row =
            std::min(area.rows - 1, static_cast<int>((d.y + d.y_radius) / cell_height));
        for (int row = first_row; row <= last_row; ++row) {
            for (int column = first_column; column <= last_column; ++column) {
                const double dx = ((column + 0.5) * cell_width - (d.x + 0.5)) / d.x_radius;
                const double dy = ((row + 0.5) * cell_height - (d.y + 0.5)) / d.y_radius;
                if (dx * dx + dy * dy <= inside_limit)
                    grid.put(area.left + column, area.top + row, inside);
            }
        }
    }
}

}  // namespace korvane::term
