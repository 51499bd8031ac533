// Keys typed while a resumed game's journal is replayed wait for the game
// as live keys do: at most 15 of them, counting the journal's own still in
// the PC's keyboard buffer at the handover, and every key the game takes
// after the handover makes room again, so the keyboard never dies. The live
// host runs on a clock the test moves; the keys typed during the catch-up
// have all come by the handover, as they have in a real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "host/forwarding.h"
#include "host/live_host.h"
#include "record/catch_up.h"
#include "record/script.h"
#include "tests/support/answer_log.h"

namespace korvane::testing {
namespace {

using host::InputEvent;

// How the run ends when the keys typed last never reach the game.
constexpr int keyboard_dead_status = 99;

class StepClock final : public host::Clock {
  public:
    explicit StepClock(const std::int64_t& now) : now_(now) {}
    std::int64_t now_us() override { return now_; }

  private:
    const std::int64_t& now_;
};

// A keyboard of keys arriving at given moments; waiting moves the clock to
// the end of the wait or the next key.
class TypedKeys final : public host::LiveHost {
  public:
    TypedKeys() : LiveHost(host::native_pacing, std::make_unique<StepClock>(now_)) {}

    void type(std::int64_t at_ms, const std::string& keys) {
        for (char c : keys) {
            InputEvent key;
            key.ascii = static_cast<unsigned char>(c);
            arrivals_.push_back({at_ms * 1000, key});
        }
        last_us_ = std::max(last_us_, at_ms * 1000);
    }

    bool open_display() override { return true; }
    void close_display() override {}
    void present(const host::Screen&) override {}
    void tone_on(int) override {}
    void tone_off() override {}
    void show_pointer(bool) override {}

  private:
    struct Arrival {
        std::int64_t at_us;
        InputEvent event;
    };
    void collect() override {
        while (!arrivals_.empty() && arrivals_.front().at_us <= now_) {
            input().push(arrivals_.front().event);  // dropped when 15 wait
            arrivals_.pop_front();
        }
    }
    // With every key typed, a game still waiting a minute on has lost them.
    void wait_for_input(std::int64_t timeout_us, bool) override {
        if (arrivals_.empty() && (timeout_us == forever || now_ > last_us_ + 60000000)) {
            input().push(InputEvent::end_of_run(keyboard_dead_status));
            return;
        }
        std::int64_t until = timeout_us == forever ? arrivals_.front().at_us : now_ + timeout_us;
        if (!arrivals_.empty()) until = std::min(until, arrivals_.front().at_us);
        now_ = std::max(now_, until);
        collect();
    }

    std::int64_t now_ = 0;
    std::int64_t last_us_ = 0;
    std::deque<Arrival> arrivals_;
};

// What the PC's keyboard buffer holds as the game runs: the keys it got, in
// order, the most that ever waited at once, and how many waited when the
// live host took over.
class KeyboardBuffer final : public host::Forwarding {
  public:
    explicit KeyboardBuffer(recording::CatchUp& catch_up)
        : Forwarding(catch_up), catch_up_(catch_up) {}
    bool poll(InputEvent& event) override {
        const bool got_one = Forwarding::poll(event);
        if (catch_up_.caught_up() && at_handover < 0) at_handover = waiting;
        if (!got_one) return false;
        if (event.kind == InputEvent::Kind::key) {
            got += static_cast<char>(event.ascii);
            most_waiting = std::max(most_waiting, ++waiting);
        }
        return true;
    }
    void key_taken() override {
        --waiting;
        Forwarding::key_taken();
    }
    std::string got;
    int waiting = 0;
    int most_waiting = 0;
    int at_handover = -1;

  private:
    const recording::CatchUp& catch_up_;
};

int game() {
    return korvane::main();
}

TEST(CatchUpKeys, CountAsLiveKeysAcrossTheHandover) {
    struct Case {
        std::string journal_keys;  // typed ahead at the journal's end
        int typed;                 // during the catch-up
    } cases[] = {{"", 14}, {"", 15}, {"", 30}, {"hfhf", 14}, {"hfhf", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal_keys + " and " + std::to_string(c.typed) + " typed");
        std::string text = "adapter vga\nmouse-driver off\ncalendar 1700000000\nwait 2100\n";
        for (char k : c.journal_keys) text += std::string("key ") + k + "\n";
        const recording::ScriptResult script = recording::parse_script(text, "journal");
        ASSERT_TRUE(script.ok()) << script.error;
        headless::HeadlessOptions h;
        h.script = script.events;
        h.calendar = script.calendar;
        headless::HeadlessHost journal(std::move(h));
        TypedKeys live;
        std::string typed;
        for (int i = 0; i < c.typed; ++i) typed += i % 2 ? 'f' : 'h';
        live.type(0, typed);
        live.type(3000, "tb");
        live.type(4000, "tb");
        live.type(6000, "q");
        recording::CatchUp catch_up(journal, script, live, {});
        KeyboardBuffer buffer(catch_up);

        const int status = run_logged(buffer, game, pc::Adapter::vga, false).status;

        EXPECT_EQ(status, 0) << "the quit key never came: " << buffer.got;
        EXPECT_TRUE(catch_up.caught_up());
        EXPECT_LE(buffer.most_waiting, host::InputQueue::key_room);
        const std::string got = buffer.got.substr(c.journal_keys.size());
        EXPECT_EQ(got.substr(got.size() - 5), "tbtbq") << got;
        // The journal's keys still waiting took room from the typed ones.
        ASSERT_GE(buffer.at_handover, 0);
        if (c.journal_keys.empty()) {
            EXPECT_EQ(buffer.at_handover, 0);
        }
        const int room = host::InputQueue::key_room - buffer.at_handover;
        EXPECT_EQ(got.size() - 5, static_cast<std::size_t>(std::min(c.typed, room))) << got;
        if (c.typed == 30) {
            EXPECT_EQ(buffer.most_waiting, host::InputQueue::key_room);
        }
    }
}

}  // namespace
}  // namespace korvane::testing
