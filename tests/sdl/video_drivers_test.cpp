// The SDL host's choice of video drivers: never one that draws nowhere
// unless named, and Wayland only where a compositor could be reached.
#include "sdl/video_drivers.h"

#include <gtest/gtest.h>

namespace korvane::sdl {
namespace {

const std::vector<std::string> sdl_order = {"x11",       "wayland", "KMSDRM",
                                            "offscreen", "dummy",   "evdev"};

TEST(DisplayDrivers, KeepsSdlsOrderWithoutTheDriversThatDrawNowhere) {
    EXPECT_EQ(display_drivers(sdl_order, {true}), "x11,wayland,KMSDRM");
    EXPECT_EQ(display_drivers(sdl_order, {false}), "x11,KMSDRM");
    EXPECT_EQ(display_drivers({"wayland", "x11"}, {true}), "wayland,x11");
    EXPECT_EQ(display_drivers({"offscreen", "dummy"}, {true}), "");
    EXPECT_EQ(display_drivers({}, {true}), "");
}

TEST(WaylandReachable, NeedsACompositorThatAnswers) {
    // The only compositor on this pretend machine.
    auto exists = [](const std::string& path) { return path == "/run/user/1000/wayland-0"; };
    EXPECT_FALSE(wayland_reachable(nullptr, nullptr, nullptr, exists));
    EXPECT_FALSE(wayland_reachable("", "wayland-0", "", exists));  // relative, no runtime dir
    EXPECT_TRUE(wayland_reachable(nullptr, nullptr, "/run/user/1000", exists));
    EXPECT_TRUE(wayland_reachable(nullptr, "wayland-0", "/run/user/1000", exists));
    EXPECT_TRUE(wayland_reachable(nullptr, "/run/user/1000/wayland-0", nullptr, exists));
    EXPECT_TRUE(wayland_reachable("7", nullptr, nullptr, exists));
    // A runtime directory without a compositor in it, or one that is not there.
    EXPECT_FALSE(wayland_reachable(nullptr, nullptr, "/run/user/0", exists));
    EXPECT_FALSE(wayland_reachable(nullptr, "wayland-1", "/run/user/1000", exists));
    EXPECT_FALSE(wayland_reachable(nullptr, "/tmp/wayland-0", nullptr, exists));
}

}  // namespace
}  // namespace korvane::sdl
