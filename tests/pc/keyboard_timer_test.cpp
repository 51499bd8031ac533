// Keys, delays and the speaker on the virtual clock: kbhit never blocks and
// costs a millisecond when nothing is there, getch waits for the next key, a
// key without a character code reads as 0 then its scan code, delay keeps
// the keys that arrive meanwhile, and a closed window ends the program.
#include <gtest/gtest.h>

#include <string>

#include "pc/conio.h"
#include "pc/runtime.h"
#include "pc/timer.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using testing::EmulatedPc;

EmulatedPc::Options scripted(const std::string& script) {
    EmulatedPc::Options o;
    o.script = script;
    return o;
}

TEST(Keyboard, KbhitPollsWithoutBlockingAndGetchWaits) {
    EmulatedPc pc(scripted("wait 100\nkey a\nwait 50\nkey 13\nkey 0x1b\nkey 5\n"));
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(pc.now(), 2u);  // one millisecond per empty poll
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(pc.now(), 100u);  // jumped to the key
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(getch(), 13);
    EXPECT_EQ(pc.now(), 150u);
    EXPECT_NE(kbhit(), 0);  // two more waiting; finding one costs nothing
    EXPECT_EQ(pc.now(), 150u);
    EXPECT_EQ(getch(), 27);
    EXPECT_EQ(getch(), '5');
}

TEST(Keyboard, KeysWithoutACharacterCodeReadTwice) {
    EmulatedPc pc(scripted("scan 72\ntext g\nscan 0x3b\n"));
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 0);
    EXPECT_NE(kbhit(), 0);  // the scan code is still waiting
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(getch(), 'g');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 59);
    EXPECT_EQ(pc.now(), 0u);
}

TEST(Timer, DelayIsExactAndKeepsKeysArrivingMeanwhile) {
    EmulatedPc pc(scripted("wait 30\ntext xy\nwait 30\nkey z\n"));
    delay(100);
    EXPECT_EQ(pc.now(), 100u);
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(getch(), 'y');
    EXPECT_EQ(getch(), 'z');
    delay(0);
    EXPECT_EQ(pc.now(), 100u);
}

TEST(Timer, ClosingTheWindowEndsTheProgramAtOnce) {
    struct Case {
        const char* name;
        void (*wait)();
    };
    const Case cases[] = {
        {"delay", [] { delay(1000); }},
        {"getch", [] { getch(); }},
        {"kbhit",
         [] {
             while (!kbhit()) {
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmulatedPc pc(scripted("wait 40\nclose\nkey q\n"));
        EXPECT_EQ(pc.run(c.wait), 0);
        EXPECT_EQ(pc.now(), 40u);
        EXPECT_EQ(pc.events().back(), "exit 0");
    }
}

TEST(Speaker, TonesAreTracedWhenTheyStop) {
    EmulatedPc pc;
    sound(1200);
    delay(50);
    nosound();
    nosound();  // already silent: nothing
    sound(800);
    delay(20);
    sound(800);  // the same tone goes on
    delay(180);
    sound(440);  // a new pitch ends the old tone
    delay(5);
    EXPECT_EQ(pc.run([] { exit(0); }), 0);  // the end silences the speaker
    EXPECT_EQ(pc.trace(), (std::vector<std::string>{"50 tone 1200 50", "250 tone 800 200",
                                                    "255 tone 440 5", "255 exit 0"}));
}

}  // namespace
}  // namespace korvane
