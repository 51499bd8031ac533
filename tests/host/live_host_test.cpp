// The real-time hosts' kit on a clock the test moves: waits end at their
// deadline or at the input that comes first, a host's own due times bound
// each round, and idle polls are paced by how long it has been quiet.
#include "host/live_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace korvane::host {
namespace {

class FakeClock final : public Clock {
  public:
    explicit FakeClock(const std::int64_t& now) : now_(now) {}
    std::int64_t now_us() override { return now_; }

  private:
    const std::int64_t& now_;
};

// A live host whose input comes at given moments and whose own waits move
// the clock on to the end of the wait or to the next input, whichever is
// first. It may have a picture pending, shown once its frame comes.
class TimedHost final : public LiveHost {
  public:
    struct Arrival {
        std::int64_t at_us;
        InputEvent event;
    };
    struct Round {
        std::int64_t timeout_us;
        bool for_input;
        bool operator==(const Round&) const = default;
    };

    TimedHost(std::int64_t& now, const IdlePacing& pacing)
        : LiveHost(pacing, std::make_unique<FakeClock>(now)), now_(now) {}

    void arrive(std::int64_t at_us, int ascii) {
        InputEvent key;
        key.ascii = ascii;
        arrivals_.push_back({at_us, key});
    }
    void frame_pending_until(std::int64_t at_us) { frame_at_us_ = at_us; }
    void picture_changed() { activity(); }

    std::vector<Round> rounds;
    std::vector<std::int64_t> frames_shown;

    bool open_display() override { return true; }
    void close_display() override {}
    void present(const Screen&) override {}
    void tone_on(int) override {}
    void tone_off() override {}
    void show_pointer(bool) override {}

  private:
    void collect() override {
        while (!arrivals_.empty() && arrivals_.front().at_us <= now_) {
            input().push(arrivals_.front().event);
            arrivals_.pop_front();
        }
    }
    std::int64_t attend() override {
        if (frame_at_us_ != forever && now_ >= frame_at_us_) {
            frames_shown.push_back(now_);
            frame_at_us_ = forever;
        }
        return frame_at_us_;
    }
    void wait_for_input(std::int64_t timeout_us, bool for_input) override {
        rounds.push_back({timeout_us, for_input});
        std::int64_t until = timeout_us == forever ? INT64_MAX : now_ + timeout_us;
        if (!arrivals_.empty() && arrivals_.front().at_us < until) until = arrivals_.front().at_us;
        ASSERT_NE(until, INT64_MAX) << "a wait without limit and no input to end it";
        now_ = until;
        collect();
    }

    std::int64_t& now_;
    std::deque<Arrival> arrivals_;
    std::int64_t frame_at_us_ = forever;
};

TEST(IdlePacing, ShortWhileBusyThenAQuarterOfTheQuietUpToEachHostsBound) {
    struct Case {
        const IdlePacing& pacing;
        std::int64_t quiet_ms;
        std::int64_t sleep_ms;
    };
    const Case cases[] = {
        // The window and the terminal: busy for a second, then their bound at once.
        {native_pacing, 0, 10},
        {native_pacing, 999, 10},
        {native_pacing, 1000, 50},
        {native_pacing, 60000, 50},
        // A clock behind the last change counts as busy.
        {native_pacing, -5, 10},
        {page_pacing, -5, 10},
        // The page: after the busy second a quarter of the quiet time, up to a second.
        {page_pacing, 999, 10},
        {page_pacing, 1000, 250},
        {page_pacing, 2000, 500},
        {page_pacing, 4000, 1000},
        {page_pacing, 900000, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idle_sleep_us(c.pacing, c.quiet_ms * 1000), c.sleep_ms * 1000)
            << "longest " << c.pacing.longest_us << ", quiet " << c.quiet_ms << " ms";
    }
}

TEST(TimeoutMs, RoundsUpSoThatAWaitNeverEndsEarly) {
    const std::pair<std::int64_t, int> cases[] = {
        {LiveHost::forever, -1}, {0, 0}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {250000, 250}};
    for (const auto& [us, ms] : cases) EXPECT_EQ(timeout_ms(us), ms) << us;
}

class LiveHostTest : public ::testing::Test {
  protected:
    std::int64_t now = 0;
    TimedHost host{now, native_pacing};
};

TEST_F(LiveHostTest, AWaitLastsItsTimeUnlessInputComesFirst) {
    host.wait(30);
    EXPECT_EQ(now, 30000);
    EXPECT_EQ(host.rounds, (std::vector<TimedHost::Round>{{30000, false}}));

    host.arrive(45000, 'a');
    host.wait(100);
    EXPECT_EQ(now, 45000);
    InputEvent event;
    ASSERT_TRUE(host.poll(event));
    EXPECT_EQ(event.ascii, 'a');
    EXPECT_FALSE(host.poll(event));
    EXPECT_EQ(host.millis(), 45u);
}

TEST_F(LiveHostTest, AWaitWithoutLimitWaitsForInputAndInputWaitingEndsAnyWaitAtOnce) {
    host.arrive(7000000, 'x');
    host.wait(-1);
    EXPECT_EQ(now, 7000000);
    EXPECT_EQ(host.rounds, (std::vector<TimedHost::Round>{{LiveHost::forever, true}}));

    // Not taken yet: neither a wait nor an idle sleeps.
    host.wait(500);
    host.idle();
    EXPECT_EQ(now, 7000000);
    EXPECT_EQ(host.rounds.size(), 1u);
}

TEST_F(LiveHostTest, APendingFrameCutsTheWaitShortToBeShownOnTime) {
    host.frame_pending_until(16000);
    host.wait(100);
    EXPECT_EQ(now, 100000);
    EXPECT_EQ(host.frames_shown, (std::vector<std::int64_t>{16000}));
    EXPECT_EQ(host.rounds, (std::vector<TimedHost::Round>{{16000, false}, {84000, false}}));

    // A frame already late is not waited for at all.
    host.rounds.clear();
    host.frame_pending_until(90000);
    host.wait(5);
    EXPECT_EQ(host.frames_shown.back(), 100000);
    EXPECT_EQ(host.rounds, (std::vector<TimedHost::Round>{{5000, false}}));
}

TEST_F(LiveHostTest, IdlesSleepByHowLongItHasBeenQuiet) {
    host.idle();
    EXPECT_EQ(now, 10000);
    now = 1500000;
    host.idle();
    EXPECT_EQ(now, 1550000);
    host.picture_changed();
    host.idle();
    EXPECT_EQ(now, 1560000);
    for (const TimedHost::Round& r : host.rounds) EXPECT_TRUE(r.for_input);
}

TEST_F(LiveHostTest, TheFirstIdleAfterInputWasHandedOverDoesNotSleep) {
    host.arrive(0, 'g');
    InputEvent event;
    ASSERT_TRUE(host.poll(event));
    host.idle();
    EXPECT_EQ(now, 0);
    host.idle();
    EXPECT_EQ(now, 10000);
}

TEST(LiveHostPacing, ThePageSleepsLongerOnceQuiet) {
    std::int64_t now = 0;
    TimedHost page(now, page_pacing);
    now = 2000000;
    page.idle();
    EXPECT_EQ(now, 2500000);
}

}  // namespace
}  // namespace korvane::host
