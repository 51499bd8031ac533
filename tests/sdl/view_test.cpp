// The window arithmetic of the SDL host: the default window size and the
// interval between shown frames.
#include "sdl/view.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane::sdl {
namespace {

TEST(DefaultScale, IsTheLargestMultipleOf640x480WithinNinetyPercentOfTheDesktop) {
    struct Case {
        int w, h, scale;
    };
    const std::vector<Case> cases = {
        {1280, 1024, 1},  // 1280 x 960 would fill more than 90 % of the height
        {1920, 1080, 2}, {1920, 1200, 2}, {2560, 1440, 2},  // 3x is 1440 high: the whole height
        {2560, 1600, 3}, {3840, 2160, 4}, {800, 600, 1},
        {320, 200, 1},  // at least 1, even on a tiny desktop
        {0, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(default_scale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(FrameInterval, FollowsTheDisplayAndFallsBackTo60Hz) {
    EXPECT_EQ(frame_interval_us(60), 16666);
    EXPECT_EQ(frame_interval_us(144), 6944);
    EXPECT_EQ(frame_interval_us(0), 16666);
    EXPECT_EQ(frame_interval_us(-1), 16666);
}

}  // namespace
}  // namespace korvane::sdl
