// The 80 x 25 text page of the emulated PC and its cursor, and the page
// rendered as the monitor shows it: 640 x 400 pixels, each character cell
// 8 x 16 (the 8 x 8 font doubled vertically), light grey on black.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "machine/framebuffer.h"

namespace korvane::pc {

class TextPage {
  public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;
    static constexpr int cell_width = 8;
    static constexpr int cell_height = 16;
    static constexpr std::uint8_t ink = 7;

    TextPage() { clear(); }

    // Writes text at the cursor: "\n" goes to column 1 of the next row,
    // "\r" to column 1, "\t" to the next tab stop, "\b" one column back; a
    // full row wraps and the page scrolls up when the cursor leaves the
    // bottom row.
    void write(std::string_view text);
    void clear();                        // blank page, cursor at column 1, row 1
    void move_cursor(int col, int row);  // from 1; outside the page: ignored

    int cursor_column() const { return col_ + 1; }
    int cursor_row() const { return row_ + 1; }
    std::string row_text(int row) const;                      // 1..25, 80 characters; "" outside
    const char* characters() const { return cells_.data(); }  // 80 x 25, row by row

    void render(Framebuffer& fb) const;

  private:
    void put(char c);
    void new_line();
    void scroll();

    std::array<char, columns * rows> cells_{};
    int col_ = 0;
    int row_ = 0;
};

}  // namespace korvane::pc
