// The text graphics mode drew, handed to the host while the screen still
// shows it as drawn: where and how big it is, its ink, and what drops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "pc/graphics.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using testing::EmulatedPc;

struct Seen {
    int x, y, scale, colour;
    std::string text;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "(" << s.x << "," << s.y << " x" << s.scale << " c" << s.colour << " \"" << s.text
               << "\")";
}

std::vector<Seen> labels() {
    std::vector<Seen> seen;
    for (const host::TextLabel& l : pc::current_screen().labels) {
        seen.push_back({l.x, l.y, l.scale, l.colour, std::string(l.text)});
    }
    return seen;
}

void text_at(int x, int y, const char* text, int size = 1, int horiz = LEFT_TEXT,
             int vert = TOP_TEXT) {
    settextjustify(horiz, vert);
    settextstyle(DEFAULT_FONT, 0, size);
    moveto(x, y);
    outtext(text);
}

void box(int pattern, int left, int top, int right, int bottom) {
    setfillstyle(pattern, 15);
    bar(left, top, right, bottom);
}

TEST(Labels, WhereTheTextWasDrawnWithItsSizeAndInk) {
    struct Case {
        const char* name;
        int x, y, size, horiz, vert;
        Seen seen;
    } cases[] = {
        {"left, top", 10, 20, 1, LEFT_TEXT, TOP_TEXT, {10, 20, 1, 15, "Score"}},
        {"centred both ways", 100, 100, 1, CENTER_TEXT, CENTER_TEXT, {80, 96, 1, 15, "Score"}},
        {"right, bottom, magnified",
         639,
         479,
         3,
         RIGHT_TEXT,
         BOTTOM_TEXT,
         {520, 456, 3, 15, "Score"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmulatedPc pc;
        text_at(c.x, c.y, "Score", c.size, c.horiz, c.vert);
        EXPECT_EQ(labels(), std::vector<Seen>{c.seen});
    }
}

TEST(Labels, HerculesInkIsColourOne) {
    EmulatedPc::Options o;
    o.adapter = pc::Adapter::herc;
    EmulatedPc pc(o);
    text_at(0, 0, "PC");
    EXPECT_EQ(labels(), (std::vector<Seen>{{0, 0, 1, 1, "PC"}}));
}

TEST(Labels, DrawingOverTheBoxDropsTheLabelDrawingBesideItDoesNot) {
    EmulatedPc pc;
    text_at(100, 100, "one");  // box 100..123 x 100..107
    text_at(300, 100, "two");
    box(SOLID_FILL, 124, 90, 290, 120);  // touches neither box
    setfillstyle(HATCH_FILL, 15);
    fillellipse(200, 300, 40, 20);
    EXPECT_EQ(labels(), (std::vector<Seen>{{100, 100, 1, 15, "one"}, {300, 100, 1, 15, "two"}}));

    box(SOLID_FILL, 123, 107, 130, 110);  // the corner pixel of "one"'s box
    EXPECT_EQ(labels(), (std::vector<Seen>{{300, 100, 1, 15, "two"}}));

    box(EMPTY_FILL, 300, 100, 323, 107);  // "two" cleared
    EXPECT_TRUE(labels().empty());
}

TEST(Labels, TextOverTheSameBoxReplacesTheLabel) {
    EmulatedPc pc;
    // The message line's way: cleared, then the next message in the same place.
    text_at(320, 470, "You go first.", 1, CENTER_TEXT, CENTER_TEXT);
    box(EMPTY_FILL, 1, 464, 639, 479);
    text_at(320, 470, "PC's turn....", 1, CENTER_TEXT, CENTER_TEXT);
    EXPECT_EQ(labels(), (std::vector<Seen>{{268, 466, 1, 15, "PC's turn...."}}));
    // Written over without clearing: the same box, so the newer text stands.
    text_at(320, 470, "It's a draw!!", 1, CENTER_TEXT, CENTER_TEXT);
    EXPECT_EQ(labels(), (std::vector<Seen>{{268, 466, 1, 15, "It's a draw!!"}}));
}

TEST(Labels, NoneInTextModeAndNoneLeftAfterIt) {
    EmulatedPc pc;
    text_at(10, 10, "PLAYER");
    restorecrtmode();
    EXPECT_TRUE(pc::current_screen().labels.empty());
    EXPECT_NE(pc::current_screen().text, nullptr);
    setgraphmode(getgraphmode());
    EXPECT_TRUE(labels().empty());
}

TEST(Labels, OffTheScreenOrEmptyTextIsNoLabel) {
    EmulatedPc pc;
    text_at(700, 10, "far");
    text_at(10, 10, "");
    EXPECT_TRUE(labels().empty());
    // Partly off the screen: kept, with its box clipped.
    text_at(630, 10, "edge");
    EXPECT_EQ(labels(), (std::vector<Seen>{{630, 10, 1, 15, "edge"}}));
    box(SOLID_FILL, 630, 10, 639, 17);
    EXPECT_TRUE(labels().empty());
}

}  // namespace
}  // namespace korvane
