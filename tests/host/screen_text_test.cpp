// The screen as words for the page's live region: the text page's lines,
// and the graphics screen's text sorted into the message line and the two
// side panels by where it stands.
#include "host/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane::host {
namespace {

TextLabel label(int x, int y, const char* text, int scale = 1) {
    TextLabel l;
    l.x = x;
    l.y = y;
    l.scale = scale;
    l.text = text;
    return l;
}

TEST(ScreenText, SortsTheGraphicsTextIntoMessageAndPanelsInDrawnOrder) {
    // As a 640-wide board screen draws it: names, scores, then the message;
    // a score redrawn later still reads after its name.
    const std::vector<TextLabel> labels = {
        label(12, 100, "PLAYER"),
        label(595, 100, "PC"),
        label(32, 72, "12", 2),
        label(599, 72, "9", 2),
        label(208, 468, "It's your turn"),
        label(250, 10, "KORVANE"),  // in the middle third, anywhere up or down
    };
    Screen screen;
    screen.width = 640;
    screen.height = 480;
    screen.labels = labels;
    const ScreenText said = screen_text(screen);
    EXPECT_EQ(said.left, "PLAYER 12");
    EXPECT_EQ(said.right, "PC 9");
    EXPECT_EQ(said.message, "It's your turn KORVANE");
}

TEST(ScreenText, SplitsTheThirdsByEachLabelsCentreOnAnyWidth) {
    struct Case {
        int width;
        int x;
        const char* text;
        const char* where;
    };
    // 720 wide (Hercules): thirds at 240 and 480. "ab" is 16 pixels wide.
    const std::vector<Case> cases = {
        {720, 231, "ab", "left"},     // centre 239
        {720, 232, "ab", "message"},  // centre 240
        {720, 472, "ab", "message"},  // centre 480
        {720, 473, "ab", "right"},    // centre 481
        {640, 80, "a line of sixty characters, from the left third to the right", "message"},
    };
    for (const Case& c : cases) {
        const std::vector<TextLabel> labels = {label(c.x, 0, c.text)};
        Screen screen;
        screen.width = c.width;
        screen.labels = labels;
        const ScreenText said = screen_text(screen);
        const std::string where = !said.left.empty()    ? "left"
                                  : !said.right.empty() ? "right"
                                                        : "message";
        EXPECT_EQ(where, c.where) << c.x << " on " << c.width;
    }
}

TEST(ScreenText, GivesTheTextPagesLinesWithoutBlanks) {
    std::string page(80 * 25, ' ');
    page.replace(80 * 1, 20, "KORVANE Version 0.93");
    page.replace(80 * 2, 5, "Type ");
    page[80 * 2 + 5] = '?';
    page.replace(80 * 24 + 70, 10, "ANY KEY   ");
    Screen screen;
    screen.width = 640;
    screen.text = page.c_str();
    EXPECT_EQ(screen_text(screen).message,
              "KORVANE Version 0.93\nType ?\n" + std::string(70, ' ') + "ANY KEY");
    EXPECT_TRUE(screen_text(screen).left.empty());
}

}  // namespace
}  // namespace korvane::host
