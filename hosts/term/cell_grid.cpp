// The cell grid and the writer of its changes.
#include "cell_grid.h"

namespace korvane::term {

namespace {

// Unchanged cells between two changed ones on a row are written again, in
// place of a cursor move, when there are at most this many.
constexpr int rewrite_gap = 3;

void colour(const char* layer, std::uint32_t value, std::string& out) {
    out += colour_parameters(layer, value);
}

// Gives the index of the nearest level among 0, 95, 135, 175, 215 and 255. The limits lie halfway
// between neighbours: 114 still goes to 95, 115 goes to 135, and 155 gives (155 - 35) / 40 = 3,
// which is 175.
int cube_step(int v) {
    return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40;
}

}  // namespace

// The flag in the value picks the form, and the layer is "38" for the foreground or "48" for the
// background. Indexed 244 becomes "38;5;244", and direct 0xAA5500 becomes "38;2;170;85;0".
std::string colour_parameters(const char* layer, std::uint32_t value) {
    if (value & basic_colour) {
        const int n = static_cast<int>(value & 15);
        // The 16 basic colours have codes of their own, eight normal and eight bright, so only the
        // layer's first digit counts: colour 12 is 94 as foreground and 104 as background.
        const int base = layer[0] == '3' ? (n < 8 ? 30 : 90) : (n < 8 ? 40 : 100);
        return std::to_string(base + (n & 7));
    }
    std::string out = layer;
    if (value & indexed_colour) {
        out += ";5;" + std::to_string(value & 0xFF);
    } else {
        out += ";2;" + std::to_string((value >> 16) & 0xFF) + ";" +
               std::to_string((value >> 8) & 0xFF) + ";" + std::to_string(value & 0xFF);
    }
    return out;
}

std::uint32_t terminal_colour(std::uint32_t rgb, Colours colours) {
    if (colours == Colours::direct) return rgb & 0xFFFFFF;
    const int r = static_cast<int>((rgb >> 16) & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    if (colours == Colours::basic) {
        // The PC's own 16 colours, in the terminals' order.
        static constexpr std::uint32_t basic[16] = {
            0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
            0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
        // The smallest squared distance wins, and the lower index on a tie. 0x808080 is 42 away
        // from 0xAAAAAA in each channel and 43 from 0x555555, so it becomes colour 7.
        int best = 0;
        long best_distance = -1;
        for (int i = 0; i < 16; ++i) {
            const long dr = static_cast<long>((basic[i] >> 16) & 0xFF) - r;
            const long dg = static_cast<long>((basic[i] >> 8) & 0xFF) - g;
            const long db = static_cast<long>(basic[i] & 0xFF) - b;
            const long d = dr * dr + dg * dg + db * db;
            if (best_distance < 0 || d < best_distance) {
                best_distance = d;
                best = i;
            }
        }
        return basic_colour | static_cast<std::uint32_t>(best);
    }
    const int levels[6] = {0, 95, 135, 175, 215, 255};
    const int cr = cube_step(r), cg = cube_step(g), cb = cube_step(b);
    auto distance = [&](int x, int y, int z) {
        return (x - r) * (x - r) + (y - g) * (y - g) + (z - b) * (z - b);
    };
    // The colour cube starts at index 16. Rounding each channel by itself gives the cube's nearest
    // colour, because the channels add to the distance independently: 0xAA5500 has steps 3, 1 and
    // 0, which makes 16 + 108 + 6 = 130.
    int best = 16 + 36 * cr + 6 * cg + cb;
    int best_distance = distance(levels[cr], levels[cg], levels[cb]);
    // The grey ramp, 8 to 238 at indices 232 to 255, replaces the cube's colour only when strictly
    // nearer. 0x808080 is 7 off per channel in the cube but exact at i = 12, so it becomes 244;
    // black stays at the cube's 16.
    for (int i = 0; i < 24; ++i) {
        const int v = 8 + 10 * i;
        if (distance(v, v, v) < best_distance) {
            best_distance = distance(v, v, v);
            best = 232 + i;
        }
    }
    return indexed_colour | static_cast<std::uint32_t>(best);
}

// Negative sizes count as 0 and give an empty grid. cells_ is sized from the clamped members, so
// those must stay declared before it.
CellGrid::CellGrid(int columns, int rows, Cell fill)
    : columns_(columns < 0 ? 0 : columns),
      rows_(rows < 0 ? 0 : rows),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), fill) {}

// The leading byte tells how many bytes follow, and each of those carries six bits: U+2588 becomes
// E2 96 88.
void append_utf8(char32_t symbol, std::string& out) {
    const auto c = static_cast<std::uint32_t>(symbol);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void GridWriter::reset(int columns, int rows) {
    // A cleared terminal shows blanks on its own default background, which
    // no cell of a grid matches: the first update writes every cell, so that
    // the background is the picture's own.
    shown_ = CellGrid(columns, rows, Cell{U'\0', 0, 0});
    // No cell is at column -1 and the pen is unknown, so the next write states its position and
    // both colours, whatever the terminal had before.
    cursor_column_ = cursor_row_ = -1;
    pen_known_ = false;
}

// Terminals count rows and columns from 1, so cell 0, 0 is addressed as 1;1. Nothing is written
// when the cursor already stands there.
void GridWriter::move_to(int column, int row, std::string& out) {
    if (column == cursor_column_ && row == cursor_row_) return;
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    cursor_column_ = column;
    cursor_row_ = row;
}

// Writes at the cursor, so move_to() has to come first. Only the colours that differ from the pen
// are sent, with a semicolon between them when both are.
void GridWriter::write_cell(const Cell& cell, std::string& out) {
    if (!pen_known_ || cell.fg != pen_fg_ || cell.bg != pen_bg_) {
        out += "\x1b[";
        bool both = !pen_known_ || (cell.fg != pen_fg_ && cell.bg != pen_bg_);
        if (both || cell.fg != pen_fg_) colour("38", cell.fg, out);
        if (both) out += ';';
        if (both || cell.bg != pen_bg_) colour("48", cell.bg, out);
        out += 'm';
        pen_fg_ = cell.fg;
        pen_bg_ = cell.bg;
        pen_known_ = true;
    }
    append_utf8(cell.symbol, out);
    // The terminal steps on by itself after a symbol, and this count follows it, which relies on
    // symbols one cell wide.
    ++cursor_column_;
}

// The changes are noted in shown_ while the text is built, so the caller must send all of it, in
// order, or later updates start from a wrong screen. An unchanged grid gives an empty string.
std::string GridWriter::update(const CellGrid& next) {
    std::string out;
    if (shown_.columns() != next.columns() || shown_.rows() != next.rows()) {
        reset(next.columns(), next.rows());
    }
    for (int row = 0; row < next.rows(); ++row) {
        int column = 0;
        while (column < next.columns()) {
            if (next.at(column, row) == shown_.at(column, row)) {
                ++column;
                continue;
            }
            // A changed cell: write it, and the short runs of unchanged
            // cells up to the next changed one on this row.
            move_to(column, row, out);
            // last stays on a changed cell, so a run never ends in unchanged ones: with changes at
            // columns 5 and 7 only, it writes 5 to 7 after a single cursor move.
            int last = column;
            for (int c = column; c < next.columns(); ++c) {
                if (c - last > rewrite_gap) break;
                if (!(next.at(c, row) == shown_.at(c, row))) last = c;
            }
            for (int c = column; c <= last; ++c) {
                write_cell(next.at(c, row), out);
                shown_.at(c, row) = next.at(c, row);
            }
            column = last + 1;
        }
    }
    return out;
}

}  // namespace korvane::term
