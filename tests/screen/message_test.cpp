// The message line on each screen, the paced start-up dots and the help
// screen with its return to the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "machine/machine.h"
#include "pc/conio.h"
#include "rules/score.h"
#include "screen/ellipsis.h"
#include "screen/infoscreen.h"
#include "screen/message.h"
#include "tests/screen/fixture.h"

namespace korvane {
namespace {

using pc::Adapter;
using testing::DrawnBoard;

struct Line {
    Adapter adapter;
    int top;     // first blanked row
    int xc, yc;  // text centre
};

class MessageLine : public ::testing::TestWithParam<Line> {};

TEST_P(MessageLine, BlanksTheBottomStripAndCentresTheText) {
    const Line& l = GetParam();
    DrawnBoard b(l.adapter);
    const int xmax = getmaxx();
    const int ymax = getmaxy();
    const int white = b.white();
    setfillstyle(SOLID_FILL, white);
    bar(0, ymax - 20, xmax, ymax);

    topmessage("PC passes. It appears you must pass also.");
    countstatus(&b.board);  // leaves the score size (2 or 3) selected
    const size_t mark = b.pc.events().size();
    topmessage("Hi");  // shorter: must wipe the longer one completely

    EXPECT_EQ(b.since(mark), (std::vector<std::string>{"outtext " + std::to_string(l.xc) + " " +
                                                       std::to_string(l.yc) + " 1 \"Hi\""}));
    EXPECT_EQ(l.top, ymax - 15);
    for (int y = ymax - 20; y <= ymax; ++y) {
        for (int x = 0; x <= xmax; ++x) {
            const bool strip = y >= l.top && x >= 1;
            const bool text = x >= l.xc - 8 && x < l.xc + 8 && y >= l.yc - 4 && y < l.yc + 4;
            if (text) continue;
            ASSERT_EQ(b.pc.pixel(x, y), strip ? 0 : white) << x << "," << y;
        }
    }
    // "Hi" in the 8x8 font at size 1 leaves some pixels lit in its box.
    int lit = 0;
    for (int y = l.yc - 4; y < l.yc + 4; ++y) {
        for (int x = l.xc - 8; x < l.xc + 8; ++x) lit += b.pc.pixel(x, y) != 0;
    }
    EXPECT_GT(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageLine,
                         ::testing::Values(Line{Adapter::vga, 464, 319, 472},
                                           Line{Adapter::ega, 334, 319, 342},
                                           Line{Adapter::herc, 332, 359, 340}),
                         [](const auto& test) { return pc::adapter_name(test.param.adapter); });

TEST(Ellipsis, FourDotsPacedOverTwoSeconds) {
    testing::EmulatedPc::Options o;
    o.graphics = false;
    testing::EmulatedPc pc(o);
    ellipsis();
    std::vector<std::string> dots;
    for (const std::string& line : pc.trace()) {
        if (line.find("print") != std::string::npos) dots.push_back(line);
    }
    EXPECT_EQ(dots, (std::vector<std::string>{"250 print \".\"", "750 print \".\"",
                                              "1250 print \".\"", "1750 print \".\""}));
    EXPECT_EQ(pc.now(), 2000u);
    EXPECT_EQ(pc.text_row(1).substr(0, 5), ".... ");  // on one line, no break
}

class HelpScreen : public ::testing::Test {
  protected:
    DrawnBoard b{Adapter::vga, "key x\nkey y\n"};
};

TEST_F(HelpScreen, TwentyOneRowsAndBackToABoardWithoutMessageOrDot) {
    topmessage("It's your turn");
    const circarray before = b.board;
    infoscreen(&b.board);

    const std::string want[] = {
        "",
        "CURSOR MOVEMENT: The mouse is recommended to move the cursor.",
        "As an unpleasant last resort the keyboard can be used:",
        "",
        "           T=up and left  Y=up and right",
        "      F=left                         H=right",
        "         V=down and left   B=down and right",
        "",
        "OTHER COMMANDS:",
        "",
        "    G (or button click)  =  place circle at cursor position",
        "    P                    =  pass turn if no move available",
        "    Q                    =  quit game instantly",
        "    <                    =  take back turn, i.e. cheat",
        "    ?                    =  get this info screen",
        "    +                    =  demo- computer plays self",
        "    1,2,3,4              =  set level. 4 is default",
        "",
    };
    // The text page as the help screen left it (graphics does not clear it).
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) {
        std::string text = b.pc.text_row(row);
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    ASSERT_EQ(rows.size(), 21u);
    for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(rows[i], want[i]) << "row " << i + 1;
    for (size_t i = 10; i <= 16; ++i) EXPECT_EQ(rows[i].find('='), 25u) << "row " << i + 1;
    EXPECT_FALSE(rows[18].empty());
    EXPECT_FALSE(rows[19].empty());
    EXPECT_EQ(rows[20], "HIT ANY KEY TO GO BACK TO GAME SCREEN");
    for (const std::string& row : rows) EXPECT_LT(row.size(), 80u) << row;  // no wrapping

    // The game state is as it was; the screen is the board again.
    EXPECT_EQ(std::memcmp(&before, &b.board, sizeof before), 0);
    EXPECT_TRUE(pc::graphics_active());
    const onecirc& c1 = b.board.xy[1];
    EXPECT_EQ(b.pc.pixel(c1.x, c1.y), 0);               // no cursor dot
    EXPECT_EQ(b.pc.pixel(c1.x - 23, c1.y), b.white());  // the disc is back
    const std::vector<std::uint8_t> strip = b.region(0, 464, 639, 479);
    EXPECT_EQ(std::count(strip.begin(), strip.end(), 0), static_cast<long>(strip.size()));

    // Only the first key was taken; the second waits for the command loop.
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'y');
}

}  // namespace
}  // namespace korvane
