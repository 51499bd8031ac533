// Text as text: the page left on the terminal afterwards, and which of the
// graphics screen's small print is written as characters and where.
#include "term/text_view.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::term {
namespace {

std::string page_with(const std::vector<std::pair<int, std::string>>& rows) {
    std::string page(page_columns * page_rows, ' ');
    for (const auto& [row, text] : rows)
        page.replace(static_cast<std::size_t>(row * 80), text.size(), text);
    return page;
}

TEST(TextPage, LinesWithoutTrailingBlanksOrBlankRowsAtTheEnd) {
    const std::string page =
        page_with({{1, "KORVANE Version 0.93"}, {3, "  indented\x01"}, {24, ""}});
    EXPECT_EQ(text_page_lines(page.c_str()), "\nKORVANE Version 0.93\n\n  indented\n");
    EXPECT_EQ(text_page_lines(page_with({}).c_str()), "");
}

TEST(Labels, WrittenAsTextOnlyWhereThePictureIsTooCoarseToReadThem) {
    struct Case {
        int scale, rows, height;
        bool text;
    } cases[] = {
        {1, 50, 480, true},    // 8 pixels of 480 on 50 rows: under a row
        {3, 50, 480, true},    // the score: 2.5 rows
        {3, 60, 480, false},   // 3 rows: a picture can show it
        {1, 180, 480, false},  // a big terminal
        {2, 50, 348, true},    // Hercules scores
    };
    for (const Case& c : cases) {
        EXPECT_EQ(label_as_text(c.scale, c.rows, c.height), c.text)
            << c.scale << " " << c.rows << " " << c.height;
    }
}

TEST(Labels, CentredOnTheirBoxWhichIsBlanked) {
    // A 640 x 480 picture over 64 x 48 cells from (10, 1): ten pixels a cell.
    const CellRect area{10, 1, 64, 48};
    CellGrid grid(100, 50, Cell{U'#', 1, 1});
    // "Hi" at size 3: 48 x 24 pixels from (100, 200), cells 20..24 x 21..23;
    // its middle (124, 212) is in cell (22, 22), where the second letter goes.
    const Label hi[] = {{100, 200, 3, 0xFFFFFF, "Hi"}};
    draw_labels(hi, 640, 480, area, 0, grid);
    for (int row = 20; row <= 24; ++row) {
        for (int column = 18; column <= 26; ++column) {
            const bool box = column >= 20 && column <= 24 && row >= 21 && row <= 23;
            char32_t want = box ? U' ' : U'#';
            if (row == 22 && column == 21) want = U'H';
            if (row == 22 && column == 22) want = U'i';
            EXPECT_EQ(grid.at(column, row).symbol, want) << column << "," << row;
        }
    }
    EXPECT_EQ(grid.at(21, 22).fg, 0xFFFFFFu);

    // A later label whose box reaches the row of the text of "Hi" (a score
    // over a panel's name on a short terminal) blanks around it, not over it.
    // "7" at size 3 from (100, 195): cells 20..22 x 20..22, its middle (21, 21).
    const Label both[] = {hi[0], {100, 195, 3, 0xFFFFFF, "7"}};
    draw_labels(both, 640, 480, area, 0, grid);
    EXPECT_EQ(grid.at(21, 22).symbol, U'H');
    EXPECT_EQ(grid.at(22, 22).symbol, U'i');
    EXPECT_EQ(grid.at(21, 21).symbol, U'7');
    EXPECT_EQ(grid.at(20, 20).symbol, U' ');
}

}  // namespace
}  // namespace korvane::term
