// A tiny terminal for the terminal host's tests: applies the bytes the host
// sends (cursor moves, colours, clearing, characters in UTF-8) to a grid of
// cells, skips picture sequences (sixel, kitty) and counts them, so that a
// test can compare what two byte streams leave on the screen.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "term/cell_grid.h"

namespace korvane::term_testing {

using term::Cell;
using term::CellGrid;
using term::indexed_colour;

class TerminalModel {
  public:
    TerminalModel(int columns, int rows) : screen_(columns, rows, blank()) {}
    explicit TerminalModel(CellGrid screen) : screen_(std::move(screen)) {}

    // A cleared terminal: blanks in colours no grid uses.
    static Cell blank() { return Cell{U' ', 0xFF000000u, 0xFF000000u}; }

    void apply(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            if (bytes[i] == '\x1b') {
                i = escape(bytes, i);
                continue;
            }
            const auto u = static_cast<unsigned char>(bytes[i]);
            char32_t symbol = u;
            const int extra = u >= 0xf0 ? 3 : u >= 0xe0 ? 2 : u >= 0xc0 ? 1 : 0;
            if (extra) symbol = u & (0x3fu >> extra);
            for (int k = 0; k < extra && i + 1 < bytes.size(); ++k)
                symbol = (symbol << 6) | (static_cast<unsigned char>(bytes[++i]) & 0x3fu);
            ++i;
            if (symbol == U'\a') {
                ++bells_;
                continue;
            }
            pen_.symbol = symbol;
            screen_.put(column_, row_, pen_);
            ++column_;
        }
    }

    const CellGrid& screen() const { return screen_; }
    // Row `row` (from 0) as text: its characters, ASCII only ('?' otherwise).
    std::string row_text(int row) const {
        std::string text;
        for (int c = 0; c < screen_.columns(); ++c) {
            const char32_t s = screen_.at(c, row).symbol;
            text += s < 0x80 ? static_cast<char>(s) : '?';
        }
        return text;
    }
    int pictures() const { return pictures_; }  // sixel and kitty images seen
    int bells() const { return bells_; }

  private:
    static int number(std::string_view bytes, std::size_t& at) {
        int v = 0;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
            v = v * 10 + (bytes[at++] - '0');
        return v;
    }

    // The sequence at `at`; returns where the next byte is.
    std::size_t escape(std::string_view bytes, std::size_t at) {
        const char kind = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
        if (kind == 'P' || kind == '_') {
            // A picture (DCS sixels, APC kitty) up to ST; kitty's chunks
            // after the first and its deletes are not new pictures.
            const std::size_t end = bytes.find("\x1b\\", at);
            const std::string_view body = bytes.substr(at + 2, end - at - 2);
            if (kind == 'P' || body.find("a=T") != std::string_view::npos) ++pictures_;
            return end == std::string_view::npos ? bytes.size() : end + 2;
        }
        std::size_t i = at + 2;  // ESC [
        if (i < bytes.size() && bytes[i] == '?') ++i;
        std::vector<int> params;
        while (true) {
            params.push_back(number(bytes, i));
            if (i >= bytes.size() || bytes[i] != ';') break;
            ++i;
        }
        const char final = i < bytes.size() ? bytes[i] : '\0';
        if (final == 'H') {
            row_ = (params.size() > 0 && params[0] > 0 ? params[0] : 1) - 1;
            column_ = (params.size() > 1 && params[1] > 0 ? params[1] : 1) - 1;
        } else if (final == 'J' && params[0] == 2) {
            // Erased in the background colour set, as terminals do.
            screen_ = CellGrid(screen_.columns(), screen_.rows(), Cell{U' ', pen_.bg, pen_.bg});
        } else if (final == 'm') {
            colours(params);
        }
        return i + 1;
    }

    void colours(const std::vector<int>& p) {
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (p[k] == 0) {
                pen_ = blank();
            } else if ((p[k] == 38 || p[k] == 48) && k + 4 < p.size() && p[k + 1] == 2) {
                const auto c =
                    static_cast<std::uint32_t>((p[k + 2] << 16) | (p[k + 3] << 8) | p[k + 4]);
                (p[k] == 38 ? pen_.fg : pen_.bg) = c;
                k += 4;
            } else if ((p[k] == 38 || p[k] == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                const std::uint32_t c = indexed_colour | static_cast<std::uint32_t>(p[k + 2]);
                (p[k] == 38 ? pen_.fg : pen_.bg) = c;
                k += 2;
            }
        }
    }

    CellGrid screen_;
    int column_ = 0;
    int row_ = 0;
    Cell pen_ = blank();
    int pictures_ = 0;
    int bells_ = 0;
};

}  // namespace korvane::term_testing
