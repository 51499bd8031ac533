// The window arithmetic of the SDL host: the default window size and the
// interval between shown frames.
#include "sdl/view.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane::sdl {
namespace {

TEST(DefaultWindow, IsTheLargest4By3WithinNinetyPercentSharpWhenAWholeMultipleIsNear) {
    struct Case {
        int w, h;
        WindowSize window;
    };
    const std::vector<Case> cases = {
        {1280, 1024, {1152, 864}},   // 1.8x: 2x would fill more than 90 % of the height
        {1920, 1080, {1280, 960}},   // 2x, within 5 % of the 1296 that would fit
        {1920, 1200, {1440, 1080}},  // 2.25x
        {2560, 1440, {1728, 1296}},  // 2.7x
        {2560, 1600, {1920, 1440}},  // exactly 3x
        {3840, 2160, {2560, 1920}},  // 4x, near the 2592 that would fit
        {800, 600, {720, 540}},      // 1.125x: 1.5x does not fit
        {1366, 768, {920, 690}},     // a wide laptop: the height decides
        {320, 200, {640, 480}},      // at least 640 x 480, even on a tiny desktop
        {0, 0, {640, 480}},
    };
    for (const Case& c : cases) {
        const WindowSize got = default_window(c.w, c.h);
        EXPECT_EQ(got, c.window) << c.w << "x" << c.h << ": " << got.width << "x" << got.height;
    }
}

TEST(FrameInterval, FollowsTheDisplayAndFallsBackTo60Hz) {
    EXPECT_EQ(frame_interval_us(60), 16666);
    EXPECT_EQ(frame_interval_us(144), 6944);
    EXPECT_EQ(frame_interval_us(0), 16666);
    EXPECT_EQ(frame_interval_us(-1), 16666);
}

}  // namespace
}  // namespace korvane::sdl
