// The picture's 4:3 area in the terminal and the mouse mapping over it.
#include "term/layout.h"

#include <gtest/gtest.h>

namespace korvane::term {
namespace {

TEST(PictureArea, Table) {
    struct Case {
        const char* name;
        TermSize size;
        int reserved;
        CellRect area;
    } cases[] = {
        {"160x50, cells of unknown size (1:2)", {160, 50, 0, 0}, 0, {13, 0, 133, 50}},
        {"80x24, 1:2", {80, 24, 0, 0}, 0, {8, 0, 64, 24}},
        {"narrow: the width decides", {60, 50, 0, 0}, 0, {0, 13, 60, 23}},
        {"pixel cells 10x20 as 1:2", {160, 50, 10, 20}, 0, {13, 0, 133, 50}},
        {"square pixel cells", {160, 50, 16, 16}, 0, {46, 0, 67, 50}},
        {"a row kept free", {160, 50, 8, 16}, 1, {14, 0, 131, 49}},
    };
    for (const Case& c : cases) EXPECT_EQ(picture_area(c.size, c.reserved), c.area) << c.name;
}

TEST(CellToDriver, CornersMiddleAndOutside) {
    const CellRect area{13, 0, 133, 50};
    EXPECT_EQ(cell_to_driver(area, 14, 1), (DriverPoint{2, 2}));        // first cell's middle
    EXPECT_EQ(cell_to_driver(area, 146, 50), (DriverPoint{637, 198}));  // last cell's middle
    EXPECT_EQ(cell_to_driver(area, 80, 26), (DriverPoint{320, 102}));
    EXPECT_EQ(cell_to_driver(area, 1, 1), (DriverPoint{0, 2}));  // over the left bar
    EXPECT_EQ(cell_to_driver(area, 160, 60), (DriverPoint{639, 199}));
}

}  // namespace
}  // namespace korvane::term
