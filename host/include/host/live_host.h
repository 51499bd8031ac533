// What every host that runs in real time shares (the window, the terminal,
// the page): its clock, its queue of input, waiting until a deadline or
// until input comes, and the pacing of the game's idle polls. A live host
// derives from it and supplies only its own steps: taking the input that has
// come, attending to what is due (a picture to show, an escape sequence to
// give up on) and waiting for its own input for a while.
#pragma once

#include <cstdint>
#include <memory>

#include "host/clock.h"
#include "host/host.h"
#include "host/idle_pacing.h"
#include "host/input_queue.h"

namespace korvane::host {

class LiveHost : public Host {
  public:
    static constexpr std::int64_t forever = -1;

    bool poll(InputEvent& event) final;
    void key_taken() final;
    void keys_waiting(int count) final { input_.keys_waiting(count); }
    void wait(int ms) final;
    // The PC holds back its idles while input typed ahead waits for the game
    // (host.h). The kit adds its own side: the first idle after a poll
    // handed input over comes while the game is still on the pass of its
    // loop that takes that input, and does not sleep, so that nothing of the
    // pass waits a slice for it.
    void idle() final;
    std::uint64_t millis() final { return static_cast<std::uint64_t>(now_us() / 1000); }
    // The system's calendar.
    std::int64_t seconds() override;

  protected:
    explicit LiveHost(const IdlePacing& pacing,
                      std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());

    // Microseconds since the host started.
    std::int64_t now_us() { return clock_->now_us(); }
    // Where the host puts the input it takes.
    InputQueue& input() { return input_; }
    // Input came or the picture changed: idle polls are short for a while.
    void activity() { last_activity_us_ = now_us(); }

    // Takes the input that has already come, without waiting (before a poll).
    virtual void collect() {}
    // Does what is due now (shows a pending picture whose frame has come)
    // and says when it next needs to (microseconds since the start), or
    // `forever`. Called on every round of a wait.
    virtual std::int64_t attend() { return forever; }
    // Waits at most `timeout_us` (`forever`: without limit) for input of its
    // own, taking what comes into input(); may return early for any reason.
    // `for_input`: the game waits for input (an idle poll or a wait without
    // limit), not for a while.
    virtual void wait_for_input(std::int64_t timeout_us, bool for_input) = 0;
    // The game took `key`, one this host handed over.
    virtual void taken(const InputEvent& /*key*/) {}
    // The game pauses (it waits, or polls and finds nothing to do): the keys
    // handed over have been acted on and the latest picture presented.
    virtual void pausing() {}

  private:
    // Until `deadline` (microseconds since the start, or `forever`) or
    // until input is there.
    void block(std::int64_t deadline, bool for_input);

    IdlePacing pacing_;
    std::unique_ptr<Clock> clock_;
    InputQueue input_;
    std::int64_t last_activity_us_ = 0;
    bool handed_over_ = false;  // poll gave the game input since the last idle
};

// `timeout_us` as whole milliseconds, rounded up (-1 for `forever`), for
// hosts whose waits count milliseconds.
int timeout_ms(std::int64_t timeout_us);

}  // namespace korvane::host
