// The text page: characters, cursor movement, scrolling and rendering.
#include "machine/textpage.h"

#include <algorithm>

#include "machine/font.h"

namespace korvane::pc {

// Characters sit in one flat array, row after row, indexed by a row and column counted from 0,
// while callers count both from 1. write handles the control characters and hands the rest to put,
// which wraps through new_line, which scrolls once the bottom row is reached. render reads the
// same array and leaves it and the cursor as they are.
void TextPage::clear() {
    cells_.fill(' ');
    col_ = 0;
    row_ = 0;
}

void TextPage::move_cursor(int col, int row) {
    if (col < 1 || col > columns || row < 1 || row > rows) return;
    col_ = col - 1;
    row_ = row - 1;
}

std::string TextPage::row_text(int row) const {
    if (row < 1 || row > rows) return "";
    return std::string(cells_.data() + (row - 1) * columns, columns);
}

void TextPage::write(std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\n':
                new_line();
                break;
            case '\r':
                col_ = 0;
                break;
            case '\t':
                // A tab overwrites cells with spaces, at least one: from col_ 3 it writes five and
                // stops at 8, from 8 it goes on to 16.
                do put(' ');
                while (col_ % 8 != 0);
                break;
            case '\b':
                if (col_ > 0) --col_;
                break;
            case '\a':
                break;
            default:
                put(c);
        }
    }
}

void TextPage::put(char c) {
    // The wrap waits for the next character: after the 80th, col_ rests at 80, so a full bottom
    // row has not scrolled yet and a newline then moves down one row, not two.
    if (col_ >= columns) new_line();
    cells_[static_cast<std::size_t>(row_ * columns + col_)] = c;
    ++col_;
}

void TextPage::new_line() {
    col_ = 0;
    if (row_ == rows - 1) {
        scroll();
    } else {
        ++row_;
    }
}

void TextPage::scroll() {
    std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - columns, cells_.end(), ' ');
}

void TextPage::render(Framebuffer& fb) const {
    if (fb.width != columns * cell_width || fb.height != rows * cell_height) {
        fb.resize(columns * cell_width, rows * cell_height);
    }
    fb.clear(0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const auto ch =
                static_cast<unsigned char>(cells_[static_cast<std::size_t>(r * columns + c)]);
            const std::uint8_t* glyph = glyph_rows(ch);
            for (int gy = 0; gy < glyph_size; ++gy) {
                const std::uint8_t bits = glyph[gy];
                if (bits == 0) continue;
                for (int gx = 0; gx < glyph_size; ++gx) {
                    // Bit 0 of a glyph row is its leftmost pixel.
                    if ((bits >> gx & 1) == 0) continue;
                    const int x = c * cell_width + gx;
                    const int y = r * cell_height + gy * 2;
                    fb.put(x, y, ink);
                    fb.put(x, y + 1, ink);
                }
            }
        }
    }
}

}  // namespace korvane::pc
