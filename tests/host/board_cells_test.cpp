// The pointer over the board as the game draws it, on every adapter: over a
// cell's centre, or between cells, the driver gets a position that the
// game's hit map turns into that very cell; off the board, and with the
// linear mapping, the linear position.
#include "host/board_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control/mouse.h"
#include "host/picture.h"
#include "host/view.h"
#include "machine/machine.h"
#include "screen/cursor.h"
#include "screen/draw.h"
#include "tests/support/emulated_pc.h"
#include "tests/support/start_board.h"

namespace korvane::host {
namespace {

using testing::EmulatedPc;

// The cell the game's mouse step puts the cursor on for a driver position:
// nine equal bands of 0..192, and within the row equal bands of 0..632 for
// its cells, the last band taking what lies beyond.
int cell_selected(const mousemap& map, DriverPoint p) {
    int row = map.mrows * p.y / 192 + 1;
    if (row >= map.mrows) row = map.mrows;
    const rowofboxes& boxes = map.boxes[row];
    int column = boxes.mcols * p.x / 632 + 1;
    if (column >= boxes.mcols) column = boxes.mcols;
    return boxes.circnum[column];
}

// The board drawn by the game with its cursor, as a host is shown it.
struct DrawnBoard {
    circarray board{};
    mousemap map{};
    Picture picture;
    std::vector<FilledEllipse> ellipses;

    explicit DrawnBoard(pc::Adapter adapter) {
        EmulatedPc::Options options;
        options.adapter = adapter;
        EmulatedPc pc(options);
        pc.run([this] {
            testing::start_board(board);
            drawcircs(&board);
            movecursor2(&board, 40);  // the dot away from cell 1
            const Screen screen = pc::current_screen();
            picture.copy_from(screen);
            ellipses.assign(screen.ellipses.begin(), screen.ellipses.end());
        });
        mouseboardinit(&map, 9, 12);
    }

    Screen screen(std::span<const FilledEllipse> shown) const {
        Screen s;
        s.width = picture.width;
        s.height = picture.height;
        s.pixels = picture.pixels.data();
        s.palette = picture.palette.data();
        s.ellipses = shown;
        return s;
    }
    Screen screen() const { return screen(ellipses); }

    // Where the screen's pixel (x, y) is on a surface showing it in `area`.
    static int on_surface(int position, int start, int length, int screen_length) {
        return start + position * length / screen_length;
    }
};

struct Surface {
    const char* name;
    int width, height;
};

const Surface surfaces[] = {{"the screen's own size", 640, 480},
                            {"a wide full-HD desktop", 1920, 1080},
                            {"a phone in portrait", 390, 292}};

class EveryAdapter : public ::testing::TestWithParam<pc::Adapter> {};

TEST_P(EveryAdapter, EachCellsCentreSelectsThatCellAtEverySize) {
    const DrawnBoard drawn(GetParam());
    ASSERT_EQ(drawn.ellipses.size(), 89u) << "the 88 cells and the cursor's dot";
    BoardCells cells;
    cells.update(drawn.screen());
    ASSERT_FALSE(cells.empty());

    for (const Surface& surface : surfaces) {
        const Rect area = picture_area(surface.width, surface.height);
        int linear_misses = 0;
        for (int i = 1; i <= drawn.board.ncircs; ++i) {
            const onecirc& c = drawn.board.xy[i];
            const int x = DrawnBoard::on_surface(c.x, area.x, area.w, drawn.picture.width);
            const int y = DrawnBoard::on_surface(c.y, area.y, area.h, drawn.picture.height);
            EXPECT_EQ(cell_selected(drawn.map, pointer_to_driver(area, x, y, &cells)), i)
                << surface.name << ", the centre of cell " << i;
            if (cell_selected(drawn.map, pointer_to_driver(area, x, y)) != i) ++linear_misses;
        }
        // What the cells mend: the linear mapping misses most of them.
        EXPECT_GT(linear_misses, 40) << surface.name;
    }
}

TEST_P(EveryAdapter, BetweenCellsTheNearestAndOffTheBoardLinear) {
    const DrawnBoard drawn(GetParam());
    BoardCells cells;
    cells.update(drawn.screen());
    const Rect area = picture_area(640, 480);
    const circarray& b = drawn.board;
    const double rx = b.r;
    const double ry = drawn.ellipses.front().y_radius;
    // The top row's first two cells and the one below between them, where
    // the linear mapping is furthest off.
    const onecirc& c74 = b.xy[74];
    const onecirc& c76 = b.xy[76];
    const onecirc& c58 = b.xy[58];
    const onecirc& c88 = b.xy[88];
    // The gap between them, and a point just past 74's rim on the way there.
    const double gap_x = (c74.x + c76.x + c58.x) / 3.0;
    const double gap_y = (c74.y + c76.y + c58.y) / 3.0;
    const double reach = 1.02 / std::hypot((gap_x - c74.x) / rx, (gap_y - c74.y) / ry);
    struct Case {
        const char* what;
        double x, y;
        std::vector<int> cells;  // none: off the board, mapped linearly
    };
    const std::vector<Case> cases = {
        {"just inside cell 74's rim, towards 76", c74.x + rx - 2, c74.y + 0.0, {74}},
        {"just inside cell 76's rim, towards 74", c76.x - rx + 2, c76.y + 0.0, {76}},
        {"the gap between cells 74, 76 and 58", gap_x, gap_y, {74, 76, 58}},
        {"just past cell 74's rim towards the gap",
         c74.x + (gap_x - c74.x) * reach,
         c74.y + (gap_y - c74.y) * reach,
         {74}},
        {"a quarter radius past cell 74's rim", c74.x - rx * 1.25, c74.y + 0.0, {74}},
        {"a radius past cell 74's rim", c74.x - rx * 2, c74.y + 0.0, {}},
        {"far above the top-right cell", c88.x + 0.0, c88.y - 4 * ry, {}},
        {"the left panel's corner", 2, 2, {}},
    };
    for (const Case& c : cases) {
        // The surface is the screen's own size: its pixels are the screen's.
        const int x = static_cast<int>(std::lround(c.x * area.w / drawn.picture.width));
        const int y = static_cast<int>(std::lround(c.y * area.h / drawn.picture.height));
        const DriverPoint mapped = pointer_to_driver(area, x, y, &cells);
        if (c.cells.empty()) {
            EXPECT_EQ(mapped, pointer_to_driver(area, x, y)) << c.what;
            continue;
        }
        const int selected = cell_selected(drawn.map, mapped);
        const bool expected = std::find(c.cells.begin(), c.cells.end(), selected) != c.cells.end();
        EXPECT_TRUE(expected) << c.what << ": cell " << selected;
    }
}

INSTANTIATE_TEST_SUITE_P(BoardCells, EveryAdapter,
                         ::testing::Values(pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::herc),
                         [](const auto& param_info) {
                             return std::string(pc::adapter_name(param_info.param));
                         });

TEST(BoardCells, AScreenWithoutTheWholeBoardKeepsTheLastOne) {
    const DrawnBoard drawn(pc::Adapter::vga);
    const Rect area = picture_area(640, 480);
    const onecirc& c40 = drawn.board.xy[40];

    // A cell missing: no board is found (nor one with a shifted row).
    std::vector<FilledEllipse> missing = drawn.ellipses;
    missing.erase(missing.begin() + 3);
    BoardCells cells;
    cells.update(drawn.screen(missing));
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(pointer_to_driver(area, c40.x, c40.y, &cells), pointer_to_driver(area, c40.x, c40.y));

    // Found once, it stays through a text page and a cell drawn over.
    cells.update(drawn.screen());
    const DriverPoint selecting = pointer_to_driver(area, c40.x, c40.y, &cells);
    EXPECT_EQ(cell_selected(drawn.map, selecting), 40);
    cells.update(drawn.screen(std::span<const FilledEllipse>{}));
    cells.update(drawn.screen(missing));
    EXPECT_EQ(pointer_to_driver(area, c40.x, c40.y, &cells), selecting);

    // The owners' patterns change, the board does not.
    std::vector<FilledEllipse> owned = drawn.ellipses;
    for (FilledEllipse& e : owned) e.pattern = 7;
    cells.update(drawn.screen(owned));
    EXPECT_EQ(pointer_to_driver(area, c40.x, c40.y, &cells), selecting);
}

TEST(BoardCells, TheLinearMappingKeepsNoBoard) {
    const DrawnBoard drawn(pc::Adapter::vga);
    BoardCells cells(MouseMapping::linear);
    cells.update(drawn.screen());
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(mouse_mapping_named("linear"), MouseMapping::linear);
    EXPECT_EQ(mouse_mapping_named("cells"), MouseMapping::cells);
    EXPECT_FALSE(mouse_mapping_named("Linear"));
    EXPECT_FALSE(mouse_mapping_named(""));
}

}  // namespace
}  // namespace korvane::host
