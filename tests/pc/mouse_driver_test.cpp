// The mouse driver through interrupt 0x33: reset with and without a mouse,
// the pointer counter, and reads of scripted moves and clicks.
#include <gtest/gtest.h>

#include <string>

#include "headless/headless_host.h"
#include "pc/conio.h"
#include "pc/mouse_driver.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using testing::EmulatedPc;

REGS call(unsigned short function) {
    REGS in{}, out{};
    in.x.ax = function;
    int86(0x33, &in, &out);
    return out;
}

struct Reading {
    int buttons, x, y;
    bool operator==(const Reading&) const = default;
};

Reading read_mouse() {
    const REGS r = call(3);
    return {r.x.bx, r.x.cx, r.x.dx};
}

headless::HeadlessHost& headless() {
    return dynamic_cast<headless::HeadlessHost&>(pc::attached_host());
}

EmulatedPc::Options with(bool mouse, const std::string& script = "") {
    EmulatedPc::Options o;
    o.mouse = mouse;
    o.script = script;
    return o;
}

TEST(MouseDriver, ResetReportsTheMouseOrItsAbsence) {
    {
        EmulatedPc pc(with(true));
        const REGS r = call(0);
        EXPECT_EQ(r.x.ax, 0xFFFF);
        EXPECT_EQ(r.x.bx, 3);
    }
    {
        EmulatedPc pc(with(false, "mouse 100 100\npress left\n"));
        REGS in{}, out{};
        in.x.ax = 0;
        EXPECT_EQ(int86(0x33, &in, &out), 0);
        EXPECT_EQ(out.x.ax, 0);
        call(1);
        EXPECT_EQ(read_mouse(), (Reading{0, 0, 0}));
    }
}

TEST(MouseDriver, PointerHiddenByResetShownAndHiddenByCount) {
    EmulatedPc pc(with(true));
    call(0);
    EXPECT_FALSE(headless().pointer_shown());
    call(1);
    EXPECT_TRUE(headless().pointer_shown());
    call(1);  // already shown: the count stays at shown
    call(2);
    EXPECT_FALSE(headless().pointer_shown());
    call(2);
    call(1);  // hidden twice needs showing twice
    EXPECT_FALSE(headless().pointer_shown());
    call(1);
    EXPECT_TRUE(headless().pointer_shown());
}

TEST(MouseDriver, ReadsFollowTheScriptOneClickAtATime) {
    EmulatedPc pc(
        with(true,
             "mouse 100 50\nwait 10\npress left\nrelease left\n"
             "wait 10\npress right\npress middle\nmouse 900 -4\nwait 10\nrelease right\n"));
    call(0);
    EXPECT_EQ(read_mouse(), (Reading{0, 100, 50}));
    EXPECT_EQ(pc.now(), 0u);
    EXPECT_EQ(read_mouse(), (Reading{0, 100, 50}));  // nothing new: a millisecond passes
    EXPECT_EQ(pc.now(), 1u);
    while (pc.now() < 10) read_mouse();
    // A press and its release arriving together: each state is reported by
    // two reads, as the game reads position and buttons separately.
    EXPECT_EQ(read_mouse(), (Reading{1, 100, 50}));
    EXPECT_EQ(read_mouse(), (Reading{1, 100, 50}));
    EXPECT_EQ(read_mouse(), (Reading{0, 100, 50}));
    while (pc.now() < 20) read_mouse();
    EXPECT_EQ(read_mouse(), (Reading{2, 100, 50}));
    // The pointer move that came after the second press waits with it.
    EXPECT_EQ(read_mouse(), (Reading{2, 100, 50}));
    EXPECT_EQ(read_mouse(), (Reading{6, 639, 0}));  // clamped to the driver's screen
    while (pc.now() < 30) read_mouse();
    EXPECT_EQ(read_mouse(), (Reading{4, 639, 0}));
}

TEST(MouseDriver, AMoveAndAClickArrivingTogetherAreSeenInThatOrder) {
    // A terminal's mouse reports a quick click as the move to the cell, the
    // press and the release in one go.
    EmulatedPc pc(with(true,
                       "wait 10\nmouse 300 80\npress left\nrelease left\nmouse 310 80\n"
                       "wait 10\nmouse 310 80\npress right\n"));
    call(0);
    while (pc.now() < 10) EXPECT_EQ(read_mouse(), (Reading{0, 320, 100}));
    EXPECT_EQ(read_mouse(), (Reading{0, 300, 80}));
    EXPECT_EQ(read_mouse(), (Reading{1, 300, 80}));
    EXPECT_EQ(read_mouse(), (Reading{1, 300, 80}));
    EXPECT_EQ(read_mouse(), (Reading{0, 310, 80}));
    // A report of the same position does not hold a press back.
    while (pc.now() < 20) read_mouse();
    EXPECT_EQ(read_mouse(), (Reading{2, 310, 80}));
}

TEST(MouseDriver, AButtonWaitEndsWhenTheReleaseComes) {
    EmulatedPc pc(with(true, "press left\nwait 250\nrelease left\n"));
    call(0);
    ASSERT_EQ(read_mouse().buttons, 1);
    while (read_mouse().buttons != 0) {
    }
    EXPECT_EQ(pc.now(), 250u);
}

// The game's command loop polls the keyboard, then the mouse twice (the
// position, the buttons). Keys typed ahead are taken one a pass, all at the
// time they came: the mouse's polls do not idle while the game takes them.
TEST(MouseDriver, NoIdlingWhileTheGameTakesKeysTypedAhead) {
    EmulatedPc pc(with(true, "wait 100\ntext abcdefgh\n"));
    call(0);
    std::string taken;
    std::uint64_t last = 0;
    while (taken.size() < 8) {
        if (kbhit()) {
            taken += static_cast<char>(getch());
            last = pc.now();
        }
        read_mouse();
        read_mouse();
    }
    EXPECT_EQ(taken, "abcdefgh");
    EXPECT_EQ(last, 100u);
    // With nothing left each empty poll costs its millisecond again.
    const std::uint64_t now = pc.now();
    read_mouse();
    EXPECT_EQ(pc.now(), now + 1);
}

// A game waiting for a held button to be let go leaves the keys typed
// meanwhile alone: its polls idle as they would without them, so the clock
// runs on to the release, or to the end of a script that has none.
TEST(MouseDriver, AButtonHeldWithKeysTypedStillWaitsOnTheClock) {
    {
        EmulatedPc pc(with(true, "press left\nkey a\nwait 250\nrelease left\n"));
        call(0);
        ASSERT_EQ(read_mouse().buttons, 1);
        for (int polls = 0; polls < 100000 && read_mouse().buttons != 0; ++polls) {
        }
        EXPECT_EQ(pc.now(), 250u);
        EXPECT_NE(kbhit(), 0);
    }
    {
        EmulatedPc pc(with(true, "press left\nkey a\n"));
        call(0);
        EXPECT_EQ(pc.run([] {
            for (int polls = 0; polls < 1000000; ++polls) read_mouse();
        }),
                  headless::exhausted_status);
    }
}

TEST(MouseDriver, OtherInterruptsAndFunctionsChangeNothing) {
    EmulatedPc pc(with(true));
    REGS in{};
    in.x.ax = 0x1234;
    in.x.bx = 7;
    REGS out{};
    EXPECT_EQ(int86(0x10, &in, &out), 0x1234);
    EXPECT_EQ(out.x.bx, 7);
    in.x.ax = 9;
    int86(0x33, &in, &in);  // the same record in and out
    EXPECT_EQ(in.x.ax, 9);
    EXPECT_EQ(in.x.bx, 7);
}

}  // namespace
}  // namespace korvane
