// The filled ellipses graphics mode drew, handed to the host while the
// screen still shows them as drawn: a dot drawn in a disc keeps both, the
// disc drawn again drops the dot, anything else over a box drops it.
#include <gtest/gtest.h>

#include <vector>

#include "machine/machine.h"
#include "pc/graphics.h"
#include "screen/cursor.h"
#include "tests/screen/fixture.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using host::FilledEllipse;
using testing::EmulatedPc;

std::vector<FilledEllipse> ellipses() {
    const auto shown = pc::current_screen().ellipses;
    return {shown.begin(), shown.end()};
}

FilledEllipse disc(int x, int y, int r, int pattern, int colour = 15) {
    return {x, y, r, r, pattern, static_cast<std::uint8_t>(colour), 15};
}

void fill(int pattern, int x, int y, int r) {
    setfillstyle(pattern, 15);
    fillellipse(x, y, r, r);
}

TEST(Ellipses, ADotInADiscKeepsBothUntilTheDiscIsDrawnAgain) {
    EmulatedPc pc;
    fill(HATCH_FILL, 100, 100, 23);
    fill(CLOSE_DOT_FILL, 200, 100, 23);
    ellipse(100, 100, 0, 360, 23, 23);  // the outline again, as the game draws it
    EXPECT_EQ(ellipses(), (std::vector{disc(100, 100, 23, 7), disc(200, 100, 23, 11)}));

    fill(SOLID_FILL, 100, 100, 6);  // the cursor's dot on the first
    EXPECT_EQ(ellipses(),
              (std::vector{disc(100, 100, 23, 7), disc(200, 100, 23, 11), disc(100, 100, 6, 1)}));

    fill(EMPTY_FILL, 100, 100, 23);  // drawn again: the dot is gone, the disc replaced
    EXPECT_EQ(ellipses(), (std::vector{disc(200, 100, 23, 11), disc(100, 100, 23, 0)}));

    setfillstyle(SOLID_FILL, 15);
    bar(195, 95, 205, 105);  // something else over the second
    EXPECT_EQ(ellipses(), (std::vector{disc(100, 100, 23, 0)}));

    setgraphmode(getgraphmode());  // the screen cleared
    EXPECT_TRUE(ellipses().empty());
}

// The board as start-up draws it: every cell's disc, then the cursor's dot
// on cell 1, each with the pattern of its owner.
TEST(Ellipses, TheDrawnBoardIsEveryDiscAndTheCursor) {
    for (pc::Adapter adapter : {pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::herc}) {
        SCOPED_TRACE(pc::adapter_name(adapter));
        testing::DrawnBoard b(adapter);
        const std::vector<FilledEllipse> shown = ellipses();
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(b.board.ncircs) + 1);
        // In the order drawn: cell 1 last, drawn again under the cursor.
        for (int i = 1; i <= b.board.ncircs; ++i) {
            const FilledEllipse& e =
                shown[static_cast<std::size_t>(i == 1 ? b.board.ncircs - 1 : i - 2)];
            EXPECT_EQ(e.x, b.board.xy[i].x);
            EXPECT_EQ(e.y, b.board.xy[i].y);
            EXPECT_EQ(e.pattern, b.board.xy[i].f) << "cell " << i;
        }
        EXPECT_EQ(shown.back().x, b.board.xy[1].x);
        EXPECT_EQ(shown.back().pattern, SOLID_FILL);  // on an empty cell
        EXPECT_LT(shown.back().x_radius, shown.front().x_radius);

        movecursor(&b.board, 0);  // the dot moves on: the old cell's disc is drawn anew
        const std::vector<FilledEllipse> after = ellipses();
        ASSERT_EQ(after.size(), shown.size());
        EXPECT_EQ(after.back().x, b.board.xy[b.board.icirc].x);
    }
}

}  // namespace
}  // namespace korvane
