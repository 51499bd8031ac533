// How long the browser host lets an idle poll sleep: short while the player
// is busy, growing once nothing happens, never past the resting bound.
#include "web/idle_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane::web {
namespace {

TEST(IdlePacing, SleepsBrieflyWhileBusyThenLongerTheLongerItIsQuiet) {
    struct Case {
        std::uint64_t activity, now;
        int sleep;
    };
    const std::vector<Case> cases = {
        {0, 0, 10},                                // at the start
        {5000, 5000, 10},                          // at the moment of input
        {5000, 5999, 10},                          // within the busy second
        {5000, 6000, 250},                         // a second quiet: a quarter of it
        {5000, 7000, 500},    {5000, 9000, 1000},  // four seconds quiet: the resting bound
        {5000, 900000, 1000}, {5000, 4000, 10},    // a clock behind the activity counts as busy
    };
    for (const Case& c : cases) {
        IdlePacing pacing;
        pacing.activity(c.activity);
        EXPECT_EQ(pacing.sleep_ms(c.now), c.sleep) << c.activity << " " << c.now;
    }
}

TEST(IdlePacing, NewActivityMakesItBusyAgain) {
    IdlePacing pacing;
    pacing.activity(0);
    EXPECT_EQ(pacing.sleep_ms(60000), IdlePacing::resting_ms);
    pacing.activity(60000);
    EXPECT_EQ(pacing.sleep_ms(60001), IdlePacing::busy_ms);
}

}  // namespace
}  // namespace korvane::web
