// The grid writer sends only the cells that changed, and a terminal that
// applies its bytes ends up showing the new grid.
#include "term/cell_grid.h"

#include "tests/term/terminal_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace korvane::term {
namespace {

// What a terminal showing `screen` shows after `bytes`.
CellGrid shown_after(const std::string& bytes, CellGrid screen) {
    // The bytes are applied on top of screen, so a cell they do not touch keeps what it had.
    term_testing::TerminalModel terminal(std::move(screen));
    terminal.apply(bytes);
    return terminal.screen();
}

CellGrid blank(int columns, int rows) {
    return CellGrid(columns, rows, Cell{U' ', 0, 0});
}

TEST(GridWriter, FirstUpdateDrawsEverythingAndTheTerminalShowsIt) {
    CellGrid next = blank(10, 3);
    next.put(2, 1, Cell{U'\u2580', 0x0000AA, 0x000000});
    next.put(9, 2, Cell{U'x', 0xFFFFFF, indexed_colour | 16});
    GridWriter writer;
    writer.reset(10, 3);
    const std::string bytes = writer.update(next);
    // The terminal starts full of '?' in colour 1, which appears nowhere in next, so a cell the
    // update left out would make the grids differ.
    EXPECT_EQ(shown_after(bytes, CellGrid(10, 3, Cell{U'?', 1, 1})), next);
}

TEST(GridWriter, NothingChangedSendsNothing) {
    CellGrid grid = blank(20, 5);
    grid.put(3, 3, Cell{U'#', 0xAAAAAA, 0});
    GridWriter writer;
    writer.reset(20, 5);
    writer.update(grid);
    EXPECT_EQ(writer.update(grid), "");
}

TEST(GridWriter, OneChangedCellIsOneMoveAndOneCharacter) {
    CellGrid grid = blank(80, 25);
    GridWriter writer;
    writer.reset(80, 25);
    const std::string first = writer.update(grid);
    grid.put(40, 12, Cell{U'o', 0xAAAAAA, 0});
    // Cursor positions in the bytes count from 1, row first: column 40, row 12 becomes 13;41. The
    // ink 0xAAAAAA is 170 in each of its three parts.
    const std::string bytes = writer.update(grid);
    // The background is already black from the first update: only the ink is set.
    EXPECT_EQ(bytes, "\x1b[13;41H\x1b[38;2;170;170;170mo");
    EXPECT_EQ(shown_after(first + bytes, CellGrid(80, 25, Cell{U'?', 1, 1})), grid);
}

TEST(GridWriter, ChangesFarApartAreReachedByCursorMoves) {
    CellGrid grid = blank(100, 4);
    GridWriter writer;
    writer.reset(100, 4);
    const std::string first = writer.update(grid);
    grid.put(1, 0, Cell{U'a', 0xFFFFFF, 0});
    grid.put(90, 0, Cell{U'b', 0xFFFFFF, 0});
    grid.put(5, 3, Cell{U'c', 0xFFFFFF, 0});
    const std::string bytes = writer.update(grid);
    // Colour sequences end in m and the new characters are a, b and c, so each H is one cursor
    // move.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'H'), 3) << bytes;
    // Writing out the 88 blanks between a and b would already pass this limit.
    EXPECT_LT(bytes.size(), 60u);
    EXPECT_EQ(shown_after(first + bytes, CellGrid(100, 4, Cell{U'?', 1, 1})), grid);
}

TEST(GridWriter, SizeChangeRedrawsWhole) {
    GridWriter writer;
    writer.reset(4, 2);
    writer.update(blank(4, 2));
    CellGrid bigger = blank(6, 3);
    // No reset comes before this: the update itself has to notice the new size.
    const std::string bytes = writer.update(bigger);
    EXPECT_EQ(shown_after(bytes, CellGrid(6, 3, Cell{U'?', 1, 1})), bigger);
}

TEST(TerminalColour, NearestOfThe256) {
    EXPECT_EQ(terminal_colour(0x0000AA, true), 0x0000AAu);
    EXPECT_EQ(terminal_colour(0x000000, false), indexed_colour | 16);
    EXPECT_EQ(terminal_colour(0xFFFFFF, false), indexed_colour | 231);
    // Grey 248 is 0xA8 in each channel, 2 away from 0xAA; the nearest level of the colour cube,
    // 0xAF, is 5 away.
    EXPECT_EQ(terminal_colour(0xAAAAAA, false), indexed_colour | 248);
}

}  // namespace
}  // namespace korvane::term
