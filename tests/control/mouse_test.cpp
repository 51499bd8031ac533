// Mouse input over the emulated driver: the reset, a reading of position and
// buttons, the button test, and the hit map of the default board.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "control/mouse.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using testing::EmulatedPc;

// The script is the input the emulated machine plays back; a mouse is present unless the caller
// passes false.
EmulatedPc::Options withscript(const std::string& script, bool mouse = true) {
    EmulatedPc::Options o;
    o.script = script;
    o.mouse = mouse;
    return o;
}

TEST(MouseMap, DefaultBoardRowsFromTheTopCellsFromTheLeft) {
    mousemap map;
    // Everything the map must not write stays as it was.
    constexpr int16 untouched = -7;
    // The marker -7 can be neither a row length nor a cell number, so a slot that still holds it
    // was not written.
    map.mrows = untouched;
    for (rowofboxes& row : map.boxes) {
        row.mcols = untouched;
        for (int16& c : row.circnum) c = untouched;
    }
    mouseboardinit(&map, 9, 12);

    // Cell numbers run along the middle row first, then alternate outwards: even numbers above it,
    // odd ones below. This list counts from 0 but the map's rows and columns count from 1, hence
    // rows[r - 1] and circnum + 1 below.
    const std::vector<std::vector<int16>> rows = {
        {74, 76, 78, 80, 82, 84, 86, 88},         {56, 58, 60, 62, 64, 66, 68, 70, 72},
        {36, 38, 40, 42, 44, 46, 48, 50, 52, 54}, {14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},  {13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33},
        {35, 37, 39, 41, 43, 45, 47, 49, 51, 53}, {55, 57, 59, 61, 63, 65, 67, 69, 71},
        {73, 75, 77, 79, 81, 83, 85, 87},
    };
    ASSERT_EQ(map.mrows, 9);
    std::set<int16> seen;
    for (int r = 1; r <= 9; ++r) {
        SCOPED_TRACE(r);
        const rowofboxes& row = map.boxes[r];
        ASSERT_EQ(row.mcols, static_cast<int16>(rows[r - 1].size()));
        EXPECT_EQ(std::vector<int16>(row.circnum + 1, row.circnum + 1 + row.mcols), rows[r - 1]);
        EXPECT_EQ(row.circnum[0], untouched);
        for (int c = row.mcols + 1; c < 15; ++c) EXPECT_EQ(row.circnum[c], untouched) << c;
        seen.insert(row.circnum + 1, row.circnum + 1 + row.mcols);
    }
    // The row lengths 8, 9, 10, 11, 12, 11, 10, 9, 8 add up to 88, so 88 distinct numbers between
    // 1 and 88 mean that each cell appears exactly once.
    EXPECT_EQ(seen.size(), 88u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 88);
    EXPECT_EQ(map.boxes[0].mcols, untouched);
    for (int r = 10; r < 15; ++r) EXPECT_EQ(map.boxes[r].mcols, untouched) << r;
}

TEST(Mouse, ResetTellsWhetherThereIsAMouse) {
    {
        EmulatedPc pc(withscript(""));
        // The emulated driver answers the reset with a button report of 3.
        EXPECT_EQ(init_mouse(), 3);
    }
    {
        EmulatedPc pc(withscript("", false));
        EXPECT_EQ(init_mouse(), 0);
    }
}

TEST(Mouse, ReadingGivesPositionAndEachButtonBit) {
    EmulatedPc pc(withscript("mouse 100 50\npress middle\nwait 10\npress right\n"));
    init_mouse();
    hide_mouse();
    // Starting from 9 makes a field that the read leaves unwritten fail the checks for 0 and 1.
    MOUSE m{9, 9, 9, 9, 9};
    // The position first; the press that came with it on the next read.
    scan_mouse(&m);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 50);
    EXPECT_EQ(m.middle_button, 0);
    scan_mouse(&m);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 50);
    EXPECT_EQ(m.left_button, 0);
    EXPECT_EQ(m.right_button, 0);
    EXPECT_EQ(m.middle_button, 1);
    while (pc.now() < 20) scan_mouse(&m);
    EXPECT_EQ(m.left_button, 0);
    EXPECT_EQ(m.right_button, 1);
    // The script never releases the middle button, so it must still read as down beside the right
    // one.
    EXPECT_EQ(m.middle_button, 1);
}

TEST(Mouse, ButtonTestHoldsUntilTheLastButtonIsUp) {
    // Left goes down at 10, middle at 20, left up at 30, right down and then middle up at 40,
    // right up at 50. The presses overlap, so some button is held from 10 to 50.
    EmulatedPc pc(
        withscript("wait 10\npress left\nwait 10\npress middle\nwait 10\n"
                   "release left\nwait 10\npress right\nrelease middle\nwait 10\n"
                   "release right\n"));
    init_mouse();
    std::vector<std::pair<std::uint64_t, int16>> changes;
    int16 last = 0;
    while (pc.now() < 80) {
        const int16 held = checkbutts();
        // Only transitions are kept, so a brief drop to 0 while buttons change over would add
        // entries and break the count of two.
        if (held != last) changes.push_back({pc.now(), held});
        last = held;
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].second, 1);
    EXPECT_LE(changes[0].first, 11u);
    EXPECT_EQ(changes[1].second, 0);
    EXPECT_GE(changes[1].first, 50u);
}

}  // namespace
}  // namespace korvane
