// A wrapper built around another wrapper forwards through it, never past
// it to what that one wraps (a copy of its base would).
#include "host/forwarding.h"

#include <gtest/gtest.h>

namespace korvane::host {
namespace {

class Bottom final : public Host {
  public:
    bool open_display() override { return true; }
    void close_display() override {}
    void present(const Screen&) override {}
    bool poll(InputEvent&) override { return false; }
    void wait(int) override {}
    void idle() override {}
    void tone_on(int) override {}
    void tone_off() override {}
    void show_pointer(bool) override {}
    std::uint64_t millis() override { return 7; }
    std::int64_t seconds() override { return 0; }
};

// Answers the time itself.
class Middle final : public Forwarding {
  public:
    explicit Middle(Host& inner) : Forwarding(inner) {}
    std::uint64_t millis() override { return 42; }
};

class Top final : public Forwarding {
  public:
    explicit Top(Middle& middle) : Forwarding(middle) {}
};

TEST(Forwarding, AWrapperAroundAWrapperForwardsThroughIt) {
    Bottom bottom;
    Middle middle(bottom);
    Top top(middle);
    EXPECT_EQ(top.millis(), 42u);
}

}  // namespace
}  // namespace korvane::host
