// Drawing the screen's filled circles as characters.
#include "discs.h"

#include <algorithm>
#include <cmath>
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
            return Cell{ascii ? U'+' : U'╋', d.fill, d.paper};
        case 11:
            return Cell{ascii ? U'.' : U'·', d.paper, d.fill};
        default:
            return Cell{ascii ? U'%' : U'▒', d.fill, d.paper};
    }
}

Cell dot_cell(const Disc& d, bool ascii) {
    return Cell{ascii ? U'o' : U'●', d.shape.pattern == 0 ? d.paper : d.fill, d.outline};
}

// Whether disc `k` is drawn as one cell, the one its centre is in: inside an
// earlier one, or no bigger than two cells either way.
bool one_cell(const std::vector<Disc>& discs, std::size_t k, double cell_width,
              double cell_height) {
    const host::FilledEllipse& d = discs[k].shape;
    const bool inside_another = std::any_of(
        discs.begin(), discs.begin() + static_cast<std::ptrdiff_t>(k), [&](const Disc& other) {
            const host::FilledEllipse& e = other.shape;
            return std::abs(d.x - e.x) + d.x_radius < e.x_radius &&
                   std::abs(d.y - e.y) + d.y_radius < e.y_radius;
        });
    return inside_another ||
           (2 * d.x_radius + 1 <= 2 * cell_width && 2 * d.y_radius + 1 <= 2 * cell_height);
}

// Puts disc `k`'s one cell. A dot in the background's fill inside an empty
// circle shows nothing: it is what is left of the cursor's dot on a cell
// drawn empty again over it (a take-back), its rim drawn over.
void put_dot(const std::vector<Disc>& discs, std::size_t k, double cell_width, double cell_height,
             const CellRect& area, bool ascii, CellGrid& grid) {
    const Disc& disc = discs[k];
    const host::FilledEllipse& d = disc.shape;
    const bool left_over =
        d.pattern == 0 && std::any_of(discs.begin(), discs.end(), [&](const Disc& o) {
            const host::FilledEllipse& e = o.shape;
            return &o != &disc && e.pattern == 0 && std::abs(d.x - e.x) + d.x_radius < e.x_radius &&
                   std::abs(d.y - e.y) + d.y_radius < e.y_radius;
        });
    if (left_over) return;
    const int column = area.left + static_cast<int>(disc.shape.x / cell_width);
    const int row = area.top + static_cast<int>(disc.shape.y / cell_height);
    if (column < area.left + area.columns && row < area.top + area.rows)
        grid.put(column, row, dot_cell(disc, ascii));
}

// One grid cell of the board in ASCII: the circle whose inside or whose
// surroundings it is, and the rim that runs through it, if any.
struct Covered {
    enum class Kind { none, gap, inside };
    Kind kind = Kind::none;
    std::size_t disc = 0;
    char32_t rim = 0;
    std::size_t rim_disc = 0;
    double off_rim = 0;  // how far the cell's middle is from that rim, in radii
};

// The rim's character at its point (x, y) in the cell whose top is `y0`
// and height `h`, of the ellipse centred at (cx, cy) with radii (rx, ry):
// by the angle seen from the centre, the circle being round in radii.
char32_t rim_symbol(double cx, double cy, double rx, double ry, double x, double y, double y0,
                    double h) {
    const double pi = 3.14159265358979323846;
    const double angle = std::atan2((cy - y) / ry, (x - cx) / rx) * 180 / pi;  // up positive
    const double a = std::abs(angle);
    if (a < 22.5) return U')';
    if (a > 157.5) return U'(';
    if (a < 67.5) return angle > 0 ? U'\\' : U'/';
    if (a > 112.5) return angle > 0 ? U'/' : U'\\';
    // Along the top or the bottom: "_" where the rim passes low in the cell.
    return y - y0 >= h / 2 ? U'_' : U'-';
}

}  // namespace

bool discs_as_characters(const std::vector<Disc>& discs, int rows, int picture_height) {
    if (picture_height <= 0 || discs.empty()) return false;
    int tallest = 0;
    for (const Disc& d : discs) tallest = std::max(tallest, 2 * d.shape.y_radius + 1);
    return static_cast<long long>(tallest) * rows < 6LL * picture_height;
}

void draw_discs(const std::vector<Disc>& discs, int picture_width, int picture_height,
                const CellRect& area, bool ascii, CellGrid& grid) {
    if (picture_width <= 0 || picture_height <= 0 || area.columns <= 0 || area.rows <= 0) return;
    const double cell_width = static_cast<double>(picture_width) / area.columns;
    const double cell_height = static_cast<double>(picture_height) / area.rows;
    for (std::size_t k = 0; k < discs.size(); ++k) {
        const host::FilledEllipse& d = discs[k].shape;
        if (d.x_radius <= 0 || d.y_radius <= 0) continue;
        if (one_cell(discs, k, cell_width, cell_height)) {
            put_dot(discs, k, cell_width, cell_height, area, ascii, grid);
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

void draw_discs_in_ascii(const std::vector<Disc>& discs, int picture_width, int picture_height,
                         const CellRect& area, CellGrid& grid) {
    if (picture_width <= 0 || picture_height <= 0 || area.columns <= 0 || area.rows <= 0) return;
    const double w = static_cast<double>(picture_width) / area.columns;
    const double h = static_cast<double>(picture_height) / area.rows;
    std::vector<Covered> cover(static_cast<std::size_t>(area.columns) *
                               static_cast<std::size_t>(area.rows));
    auto covered = [&](int column, int row) -> Covered& {
        return cover[static_cast<std::size_t>(row) * static_cast<std::size_t>(area.columns) +
                     static_cast<std::size_t>(column)];
    };
    std::vector<std::size_t> circles;
    for (std::size_t k = 0; k < discs.size(); ++k) {
        const host::FilledEllipse& d = discs[k].shape;
        if (d.x_radius > 0 && d.y_radius > 0 && !one_cell(discs, k, w, h)) circles.push_back(k);
    }
    // Each circle's centre and radii as drawn: centred in the middle of the
    // cell its centre is in, so that every circle of a size is drawn alike,
    // the radii to the middle of the outline's pixels.
    struct Drawn {
        double cx, cy, rx, ry;
    };
    auto drawn = [&](std::size_t k) {
        const host::FilledEllipse& d = discs[k].shape;
        return Drawn{(std::floor((d.x + 0.5) / w) + 0.5) * w,
                     (std::floor((d.y + 0.5) / h) + 0.5) * h, d.x_radius + 0.5, d.y_radius + 0.5};
    };

    // A circle less than three rows tall shares its top and bottom rows with
    // the circles above and below: it is drawn by its sides alone.
    auto sides_only = [h](double ry) { return 2 * ry < 3 * h; };

    // The insides, and the gaps around the circles within their boxes.
    for (const std::size_t k : circles) {
        const auto [cx, cy, rx, ry] = drawn(k);
        auto radii = [&](double x, double y) { return std::hypot((x - cx) / rx, (y - cy) / ry); };
        const int first_row = std::max(0, static_cast<int>((cy - ry) / h) - 1);
        const int last_row = std::min(area.rows - 1, static_cast<int>((cy + ry) / h) + 1);
        const int first_column = std::max(0, static_cast<int>((cx - rx) / w) - 1);
        const int last_column = std::min(area.columns - 1, static_cast<int>((cx + rx) / w) + 1);
        for (int row = first_row; row <= last_row; ++row) {
            for (int column = first_column; column <= last_column; ++column) {
                const double x0 = column * w;
                const double y0 = row * h;
                if (radii(std::clamp(cx, x0, x0 + w), std::clamp(cy, y0, y0 + h)) > 1.5) continue;
                const double middle = radii(x0 + w / 2, y0 + h / 2);
                // A circle drawn by its sides alone (see below) fills its middle row only.
                const bool filled = middle * middle <= inside_limit &&
                                    (!sides_only(ry) || row == static_cast<int>(cy / h));
                const Covered::Kind kind = filled ? Covered::Kind::inside : Covered::Kind::gap;
                Covered& c = covered(column, row);
                if (kind >= c.kind) {
                    c.kind = kind;
                    c.disc = k;
                }
            }
        }
    }

    // The rims, one cell thick, over everything: a cell each where the rim
    // crosses the middle of a column (where it runs flatter than a cell's
    // diagonal) or of a row (where steeper).
    auto rim = [&](std::size_t k, double x, double y, char32_t symbol, double off) {
        const int column = static_cast<int>(x / w);
        const int row = static_cast<int>(y / h);
        if (column < 0 || row < 0 || column >= area.columns || row >= area.rows) return;
        Covered& c = covered(column, row);
        if (c.rim) {
            // Two circles' sides meet in one cell.
            if (c.rim_disc != k &&
                ((symbol == U'(' && c.rim == U')') || (symbol == U')' && c.rim == U'('))) {
                c.rim = U'|';
                return;
            }
            if (c.rim == U'|' || off >= c.off_rim) return;
        }
        c.rim = symbol;
        c.rim_disc = k;
        c.off_rim = off;
    };
    for (const std::size_t k : circles) {
        const host::FilledEllipse& d = discs[k].shape;
        const auto [cx, cy, rx, ry] = drawn(k);
        auto off = [&](double x, double y) {
            const double mx = (std::floor(x / w) + 0.5) * w;
            const double my = (std::floor(y / h) + 0.5) * h;
            return std::abs(std::hypot((mx - cx) / rx, (my - cy) / ry) - 1);
        };
        // Only its sides, where they are, so that two circles touching
        // there share a cell.
        if (sides_only(ry)) {
            const double y = cy;
            rim(k, d.x + 0.5 - d.x_radius, y, U'(', 0);
            rim(k, d.x + 0.5 + d.x_radius, y, U')', 0);
            continue;
        }
        const int first_row = std::max(0, static_cast<int>((cy - ry) / h) - 1);
        const int last_row = std::min(area.rows - 1, static_cast<int>((cy + ry) / h) + 1);
        const int first_column = std::max(0, static_cast<int>((cx - rx) / w) - 1);
        const int last_column = std::min(area.columns - 1, static_cast<int>((cx + rx) / w) + 1);
        // At the middle of each column where the rim runs flatter than a
        // cell's diagonal, and of each row where it runs steeper.
        auto scan = [&](bool columns) {
            const double step = columns ? w : h;
            const double other = columns ? h : w;
            const double along = columns ? cx : cy;
            const double beside = columns ? cy : cx;
            const double r_along = columns ? rx : ry;
            const double r_beside = columns ? ry : rx;
            const int first = columns ? first_column : first_row;
            const int last = columns ? last_column : last_row;
            for (int i = first; i <= last; ++i) {
                const double a = i * step + step / 2;
                const double t = (a - along) / r_along;
                if (std::abs(t) >= 1) continue;
                const double root = std::sqrt(1 - t * t);
                if (std::abs(t) * r_beside * step > root * r_along * other) continue;
                for (const double b : {beside - r_beside * root, beside + r_beside * root}) {
                    const double x = columns ? a : b;
                    const double y = columns ? b : a;
                    rim(k, x, y, rim_symbol(cx, cy, rx, ry, x, y, std::floor(y / h) * h, h),
                        off(x, y));
                }
            }
        };
        scan(true);
        scan(false);
    }

    for (int row = 0; row < area.rows; ++row) {
        for (int column = 0; column < area.columns; ++column) {
            Covered& c = covered(column, row);
            // Sides of two circles in cells side by side: one line between them.
            if ((c.rim == U')' || c.rim == U'(') && column + 1 < area.columns) {
                Covered& next = covered(column + 1, row);
                if (next.rim == (c.rim == U')' ? U'(' : U')') && next.rim_disc != c.rim_disc) {
                    c.rim = U'|';
                    next.rim = 0;
                }
            }
            if (c.kind == Covered::Kind::none && !c.rim) continue;
            const Disc& disc = discs[c.rim ? c.rim_disc : c.disc];
            Cell cell{U' ', disc.paper, disc.paper};
            if (c.rim) {
                cell = Cell{c.rim, disc.outline, disc.paper};
            } else if (c.kind == Covered::Kind::inside && disc.shape.pattern != 0) {
                cell = inside_cell(disc, true);
            }
            grid.put(area.left + column, area.top + row, cell);
        }
    }
    for (std::size_t k = 0; k < discs.size(); ++k) {
        if (discs[k].shape.x_radius > 0 && discs[k].shape.y_radius > 0 && one_cell(discs, k, w, h))
            put_dot(discs, k, w, h, area, true, grid);
    }
}

}  // namespace korvane::term
