// A game controller as keys: the six directions of the stick and the
// D-pad, the buttons, and one key per press or push.
#include "host/gamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane::host {
namespace {

std::string typed(const std::vector<PcKey>& keys) {
    std::string s;
    for (const PcKey& k : keys) s += static_cast<char>(k.ascii);
    return s;
}

TEST(PadDirection, GivesTheBoardsSixDirectionsBeyondTheDeadZone) {
    struct Case {
        double x, y;
        char key;
    };
    const std::vector<Case> cases = {
        {1, 0, 'h'},       {-1, 0, 'f'},      // right, left
        {0.7, 0.7, 'b'},   {-0.7, 0.7, 'v'},  // down and right, down and left
        {-0.7, -0.7, 't'}, {0.7, -0.7, 'y'},  // up and left, up and right
        {0, -1, 'y'},      {0, 1, 'v'},       // straight up and down: each the other's way back
        {0.9, 0.4, 'h'},   {0.9, 0.6, 'b'},   // either side of 30 degrees below right
        {0.3, 0.3, 0},     {0, 0, 0},         // the dead zone
    };
    for (const Case& c : cases) EXPECT_EQ(pad_direction(c.x, c.y), c.key) << c.x << "," << c.y;
}

TEST(PadKeys, GiveOneKeyPerPressAndPerNewDirection) {
    PadKeys pad;
    PadState s;
    std::string got;
    auto step = [&](auto change) {
        change(s);
        got += typed(pad.update(s));
    };
    step([](PadState& p) { p[PadButton::a] = true; });  // A: place
    step([](PadState& p) { p.x = 0.2; });               // A still held, stick at rest
    step([](PadState& p) { p[PadButton::a] = false; });
    step([](PadState& p) { p.x = 1; });  // right once, however long held
    step([](PadState& p) { p.x = 0.95; });
    step([](PadState& p) { p.y = 0.9; });                  // on to down and right
    step([](PadState& p) { p.x = p.y = 0; });              // back to rest
    step([](PadState& p) { p.x = 1; });                    // right again
    step([](PadState& p) { p[PadButton::up] = true; });    // the D-pad before the stick
    step([](PadState& p) { p[PadButton::left] = true; });  // up and left
    step([](PadState& p) {
        p = PadState{};
        p[PadButton::b] = p[PadButton::x] = p[PadButton::y] = p[PadButton::start] = true;
    });
    EXPECT_EQ(got, "ghbhyt<p? ");
}

}  // namespace
}  // namespace korvane::host
