// The terminal's screen as a grid of cells (a character with its foreground
// and background colour), and the writer that brings the terminal from the
// grid it shows to the next one by sending only the cells that changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::term {

// A colour as the terminal is told it: 24-bit RGB, an index into the
// 256-colour palette when `indexed_colour` is set, or one of the 16 basic
// colours (in the terminals' order: black, red, green, yellow, blue,
// magenta, cyan, white, then the bright ones) when `basic_colour` is.
inline constexpr std::uint32_t indexed_colour = 0x1000000;
inline constexpr std::uint32_t basic_colour = 0x2000000;

// How many colours the terminal has.
enum class Colours { direct, palette, basic };  // 24-bit, 256, 16

// `rgb` (0xRRGGBB) as the terminal is told it: itself, for a terminal of
// 256 colours the nearest of its colour cube and grey ramp, for one of 16
// the nearest of those.
std::uint32_t terminal_colour(std::uint32_t rgb, Colours colours);
inline std::uint32_t terminal_colour(std::uint32_t rgb, bool truecolour) {
    return terminal_colour(rgb, truecolour ? Colours::direct : Colours::palette);
}

// The SGR parameters that set `value` for `layer` ("38" ink, "48" paper):
// "48;2;R;G;B", "48;5;N" for a palette index, "4N" or "10N" for a basic one.
std::string colour_parameters(const char* layer, std::uint32_t value);

struct Cell {
    char32_t symbol = U' ';
    std::uint32_t fg = 0xAAAAAA;
    std::uint32_t bg = 0x000000;
    bool operator==(const Cell&) const = default;
};

class CellGrid {
  public:
    CellGrid() = default;
    CellGrid(int columns, int rows, Cell fill = {});

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns_ && row < rows_;
    }
    Cell& at(int column, int row) { return cells_[index(column, row)]; }
    const Cell& at(int column, int row) const { return cells_[index(column, row)]; }
    void put(int column, int row, const Cell& cell) {
        if (inside(column, row)) at(column, row) = cell;
    }
    bool operator==(const CellGrid&) const = default;

  private:
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;
};

// Appends the UTF-8 form of `symbol` to `out`.
void append_utf8(char32_t symbol, std::string& out);

// Keeps what the terminal shows and writes the differences.
class GridWriter {
  public:
    // Forgets what the terminal shows (after it was cleared or resized):
    // the next update writes every cell.
    void reset(int columns, int rows);
    // The bytes that turn the shown grid into `next`; `next` is shown after.
    // Autowrap must be off, so that the last column never scrolls.
    std::string update(const CellGrid& next);

  private:
    void move_to(int column, int row, std::string& out);
    void write_cell(const Cell& cell, std::string& out);

    CellGrid shown_;
    int cursor_column_ = -1;  // where the terminal's cursor is; -1 unknown
    int cursor_row_ = -1;
    bool pen_known_ = false;
    std::uint32_t pen_fg_ = 0;
    std::uint32_t pen_bg_ = 0;
};

}  // namespace korvane::term
