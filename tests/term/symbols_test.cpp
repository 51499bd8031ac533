// Symbols mode makes again only the cells whose part of the screen changed:
// after any run of changes the cells are those a fresh drawing makes.
#include "term/symbols.h"

#include <gtest/gtest.h>

#include <random>

namespace korvane::term {
namespace {

host::Picture picture(int width, int height) {
    host::Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (std::size_t i = 0; i < 16; ++i)
        p.palette[i] = static_cast<std::uint32_t>((i * 0x3F1D27u) & 0xFFFFFFu);
    return p;
}

CellGrid drawn(SymbolRenderer& renderer, const host::Picture& p, int columns, int rows) {
    CellGrid grid(columns, rows);
    renderer.draw(p, columns, rows, grid, 0, 0);
    return grid;
}

TEST(Symbols, AfterChangesTheCellsAreThoseOfAFreshDrawing) {
    struct Case {
        int width, height, columns, rows;
    };
    // The three screens over areas that do and do not divide them evenly.
    for (const Case& c :
         {Case{640, 480, 133, 50}, Case{640, 350, 64, 24}, Case{720, 348, 37, 19}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                     std::to_string(c.columns) + "x" + std::to_string(c.rows));
        std::mt19937 random(7);
        host::Picture p = picture(c.width, c.height);
        SymbolRenderer kept(Colours::direct, false);
        drawn(kept, p, c.columns, c.rows);
        for (int step = 0; step < 12; ++step) {
            // A few small marks (single pixels at odd places, short lines),
            // as a cursor move or a placement makes, some at the edges.
            for (int mark = 0; mark < 3; ++mark) {
                const int w = 1 + static_cast<int>(random() % 30);
                const int h = 1 + static_cast<int>(random() % 30);
                const int x = static_cast<int>(random() % static_cast<unsigned>(c.width - w + 1));
                const int y =
                    step % 4 == 0
                        ? c.height - h
                        : static_cast<int>(random() % static_cast<unsigned>(c.height - h + 1));
                const auto colour = static_cast<std::uint8_t>(random() % 16);
                for (int yy = y; yy < y + h; ++yy)
                    for (int xx = x; xx < x + w; ++xx)
                        if ((xx + yy) % (1 + step % 3) == 0)
                            p.pixels[static_cast<std::size_t>(yy * c.width + xx)] = colour;
            }
            SymbolRenderer fresh(Colours::direct, false);
            ASSERT_EQ(drawn(kept, p, c.columns, c.rows), drawn(fresh, p, c.columns, c.rows))
                << "step " << step;
        }
        // A new palette changes every cell.
        p.palette[0] = 0x102030;
        SymbolRenderer fresh(Colours::direct, false);
        EXPECT_EQ(drawn(kept, p, c.columns, c.rows), drawn(fresh, p, c.columns, c.rows));
    }
}

}  // namespace
}  // namespace korvane::term
