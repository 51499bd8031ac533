// A window host simulated in the tests: input arrives at given moments of
// a simulated real clock, which moves as a real one would (a wait takes a
// little longer than asked, a poll takes some microseconds, an idle sleeps
// 10 ms unless input comes first), and the calendar ticks with it. Nothing
// really sleeps, so a whole game plays in a moment.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/host.h"

namespace korvane::testing {

class SimulatedWindow final : public host::Host {
  public:
    struct Arrival {
        std::uint64_t at_us = 0;  // simulated real time
        host::InputEvent event;
    };
    // `calendar_us` is the calendar's microseconds at the start of the clock.
    SimulatedWindow(std::vector<Arrival> arrivals, std::int64_t calendar_s,
                    std::uint64_t calendar_us);

    bool open_display() override { return true; }
    void close_display() override {}
    void present(const host::Screen&) override {}
    bool poll(host::InputEvent& event) override;
    void wait(int ms) override;
    void idle() override;
    void tone_on(int) override {}
    void tone_off() override {}
    void show_pointer(bool) override {}
    std::uint64_t millis() override { return now_us_ / 1000; }
    std::int64_t seconds() override;
    void trace(std::string_view event) override { events_.emplace_back(event); }

    const std::vector<std::string>& events() const { return events_; }
    // The simulated real time of every calendar reading.
    const std::vector<std::uint64_t>& readings_us() const { return readings_us_; }

  private:
    void arrive();
    // Moves the clock on by up to `us`, stopping when input arrives.
    void sleep(std::uint64_t us);

    std::deque<Arrival> arrivals_;
    std::deque<host::InputEvent> queue_;
    std::uint64_t now_us_ = 0;
    std::int64_t calendar_s_;
    std::uint64_t calendar_us_;
    std::vector<std::string> events_;
    std::vector<std::uint64_t> readings_us_;
};

// An input event for a script of arrivals: a key, the pointer, a button, the close.
SimulatedWindow::Arrival key_at(std::uint64_t ms, char c);
SimulatedWindow::Arrival pointer_at(std::uint64_t ms, int x, int y);
SimulatedWindow::Arrival button_at(std::uint64_t ms, bool down);
SimulatedWindow::Arrival close_at(std::uint64_t ms);

}  // namespace korvane::testing
