// The picture's area in the terminal and the mouse mapping over it.
#include "layout.h"

#include <algorithm>
#include <cstdint>

namespace korvane::term {

CellRect picture_area(const TermSize& size, int reserved_rows) {
    const int columns = std::max(size.columns, 1);
    const int rows = std::max(size.rows - reserved_rows, 1);
    const bool known = size.cell_width > 0 && size.cell_height > 0;
    const std::int64_t cw = known ? size.cell_width : 1;
    const std::int64_t ch = known ? size.cell_height : 2;
    CellRect area;
    // Width for the full height: rows * ch * 4 / 3 pixels, in columns (rounded).
    std::int64_t wide = (std::int64_t{rows} * ch * 8 + 3 * cw) / (6 * cw);
    if (wide <= columns) {
        area.rows = rows;
        area.columns = static_cast<int>(std::max<std::int64_t>(wide, 1));
    } else {
        area.columns = columns;
        std::int64_t tall = (std::int64_t{columns} * cw * 6 + 4 * ch) / (8 * ch);
        area.rows = static_cast<int>(std::clamp<std::int64_t>(tall, 1, rows));
    }
    area.left = (columns - area.columns) / 2;
    area.top = (rows - area.rows) / 2;
    return area;
}

DriverPoint cell_to_driver(const CellRect& area, int column, int row,
                           const host::BoardCells* board) {
    // In half cells, so that the pointer is at the middle of the cell.
    const host::Rect halves{2 * area.left, 2 * area.top, 2 * area.columns, 2 * area.rows};
    return host::pointer_to_driver(halves, 2 * column - 1, 2 * row - 1, board);
}

}  // namespace korvane::term
