// Writing the text page and the graphics screen's small print as text.
#include "text_view.h"

#include <algorithm>

namespace korvane::term {

namespace {

// Turns characters into grid cells and, for the text page, into plain lines. The two page
// functions read the same row-by-row buffer and pass each byte through printable(), which makes a
// blank of whatever is not printable ASCII. For the graphics screen, label_as_text() judges by
// size whether a label should be text, and draw_labels() finds its cells through label_cells() and
// cell_of().
char32_t printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u < 0x7f) ? static_cast<char32_t>(u) : U' ';
}

// The cell a pixel coordinate falls in, along one axis.
int cell_of(int pixel, int pixels, int start, int cells) {
    // Multiplies before dividing, in 64 bits, and rounds down: pixel 639 of 640 over 80 cells from
    // start 2 gives 2 + 79 = 81, the last cell.
    return start + static_cast<int>(static_cast<long long>(pixel) * cells / pixels);
}

}  // namespace

void draw_text_page(const char* characters, std::uint32_t ink, std::uint32_t paper,
                    CellGrid& grid) {
    if (!characters) return;
    for (int row = 0; row < page_rows; ++row) {
        for (int column = 0; column < page_columns; ++column) {
            grid.put(column, row,
                     Cell{printable(characters[row * page_columns + column]), ink, paper});
        }
    }
}

std::string text_page_lines(const char* characters) {
    std::vector<std::string> lines;
    if (!characters) return {};
    for (int row = 0; row < page_rows; ++row) {
        std::string line;
        for (int column = 0; column < page_columns; ++column) {
            line += static_cast<char>(printable(characters[row * page_columns + column]));
        }
        // On an all-blank line the search gives npos, and adding 1 wraps to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool label_as_text(int scale, int rows, int picture_height) {
    if (picture_height <= 0) return false;
    // Cross-multiplied to avoid rounding: with 480 pixels, scale 1 on 50 rows gives 400 < 1440,
    // text; scale 2 on 100 rows gives 1600, not text.
    return static_cast<long long>(8) * scale * rows < 3LL * picture_height;
}

namespace {

// The cells a label's pixels cover, and the cell of its middle.
struct LabelCells {
    int first_column, last_column, first_row, last_row, middle_column, middle_row;
};

LabelCells label_cells(const Label& label, int picture_width, int picture_height,
                       const CellRect& area) {
    const int size = 8 * label.scale;
    const int length = static_cast<int>(label.text.size());
    const int x0 = std::clamp(label.x, 0, picture_width - 1);
    // The box's last pixel, inclusive: five characters at x 100, scale 1, end at 139. Clamping
    // keeps a label that lies off the picture on its edge cells.
    const int x1 = std::clamp(label.x + size * length - 1, 0, picture_width - 1);
    const int y0 = std::clamp(label.y, 0, picture_height - 1);
    const int y1 = std::clamp(label.y + size - 1, 0, picture_height - 1);
    return {cell_of(x0, picture_width, area.left, area.columns),
            cell_of(x1, picture_width, area.left, area.columns),
            cell_of(y0, picture_height, area.top, area.rows),
            cell_of(y1, picture_height, area.top, area.rows),
            cell_of((x0 + x1 + 1) / 2, picture_width, area.left, area.columns),
            cell_of((y0 + y1 + 1) / 2, picture_height, area.top, area.rows)};
}

}  // namespace

void draw_labels(std::span<const Label> labels, int picture_width, int picture_height,
                 const CellRect& area, std::uint32_t paper, CellGrid& grid) {
    if (picture_width <= 0 || picture_height <= 0) return;
    for (const Label& label : labels) {
        // An empty label would still blank a cell or two; the second pass needs no such test, as
        // its loop then runs zero times.
        if (label.text.empty()) continue;
        const LabelCells cells = label_cells(label, picture_width, picture_height, area);
        for (int row = cells.first_row; row <= cells.last_row; ++row)
            for (int column = cells.first_column; column <= cells.last_column; ++column)
                grid.put(column, row, Cell{U' ', paper, paper});
    }
    // One character a cell, centred on the label's middle, on its middle row.
    for (const Label& label : labels) {
        const LabelCells cells = label_cells(label, picture_width, picture_height, area);
        const int length = static_cast<int>(label.text.size());
        // For x 100 to 139 of 640 over 80 columns from 0, the middle pixel 120 is in column 15, so
        // five characters start at 13 and end at 17.
        const int start = cells.middle_column - length / 2;
        for (int i = 0; i < length; ++i) {
            grid.put(start + i, cells.middle_row,
                     Cell{printable(label.text[static_cast<std::size_t>(i)]), label.ink, paper});
        }
    }
}

}  // namespace korvane::term
