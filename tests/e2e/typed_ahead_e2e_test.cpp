// Keys typed faster than the game takes them and waits longer than any game,
// through the real executable: every key typed ahead is taken, one a pass of
// the command loop and without the clock moving on in between, before the
// script counts as used up; a script that would have the game poll for more
// than a day is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_trace.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

using Played = testing::Run;
using testing::countof;
using testing::refusal;
using testing::run_korvane;
using testing::start;

std::string repeated(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

TEST(TypedAheadE2e, EveryKeyTypedAheadIsTakenBeforeTheScriptIsUsedUp) {
    // Each refused pass sounds its 200 ms tone: 320 of them take 64 s, more
    // than the minute a used-up script is given, and the quit key comes last.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--no-mouse"}}) {
        SCOPED_TRACE(args.empty() ? "with the mouse" : "without it");
        const Played run = run_korvane(start + "text " + repeated("p", 320) + "\nkey q\n", args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(countof(run.events, refusal), 320);
        ASSERT_FALSE(run.events.empty());
        EXPECT_EQ(run.events.back(), "exit 0");
    }
}

TEST(TypedAheadE2e, KeysTypedAheadAreTakenWithoutTheClockMovingOn) {
    // 400 cursor moves to and fro along the middle row, silent, then the
    // quit key, all typed at 2500 ms: the game takes them at 2500 ms, and
    // with the mouse the pass that takes the quit key reads the mouse twice
    // more before it ends.
    const std::string script = start + "text " + repeated("hf", 200) + "\nkey q\n";
    struct Case {
        std::vector<std::string> args;
        const char* last;
    };
    for (const Case& c : {Case{{}, "2502 exit 0"}, Case{{"--no-mouse"}, "2500 exit 0"}}) {
        const Played run = run_korvane(script, c.args);
        EXPECT_EQ(run.status, 0);
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back(), c.last);
    }
}

TEST(TypedAheadE2e, AWaitOfMoreThanADayIsRefused) {
    const Played run = run_korvane(start + "wait 999999999999999999\nkey q\n");
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.err,
              "korvane: " + run.dir +
                  "/script.txt:2: wait takes the clock past 86400000 ms (a day, the longest a "
                  "script may run)\n");
    EXPECT_TRUE(run.trace.empty());
}

}  // namespace
}  // namespace korvane
