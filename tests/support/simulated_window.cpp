// The simulated window's clock, input and calendar.
#include "tests/support/simulated_window.h"

#include <algorithm>

namespace korvane::testing {

using host::InputEvent;

namespace {

// How long things take on the simulated machine.
constexpr std::uint64_t poll_us = 20;
// Added to each wait of zero or more milliseconds, so wait(5) ends 5300 us on if no input comes
// first, and wait(0) still moves the clock.
constexpr std::uint64_t wait_overshoot_us = 300;
constexpr std::uint64_t idle_us = 10000;
constexpr std::uint64_t reading_us = 5;

}  // namespace

SimulatedWindow::SimulatedWindow(std::vector<Arrival> arrivals, std::int64_t calendar_s,
                                 std::uint64_t calendar_us)
    : arrivals_(arrivals.begin(), arrivals.end()),
      calendar_s_(calendar_s),
      calendar_us_(calendar_us) {
    // The other methods look only at the front, so the earliest arrival must be there; the stable
    // sort keeps arrivals of the same moment in the order given.
    std::stable_sort(arrivals_.begin(), arrivals_.end(),
                     [](const Arrival& a, const Arrival& b) { return a.at_us < b.at_us; });
}

void SimulatedWindow::arrive() {
    while (!arrivals_.empty() && arrivals_.front().at_us <= now_us_) {
        queue_.push_back(arrivals_.front().event);
        arrivals_.pop_front();
    }
}

bool SimulatedWindow::poll(InputEvent& event) {
    // The clock moves before the queue is looked at, so a loop that does nothing but poll still
    // reaches later arrivals.
    now_us_ += poll_us;
    arrive();
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

void SimulatedWindow::sleep(std::uint64_t us) {
    arrive();
    // Input already waiting ends the sleep before it starts: no time passes, not even the
    // overshoot.
    if (!queue_.empty()) return;
    std::uint64_t until = now_us_ + us;
    // An idle begun at 5000 us would end at 15000, but an arrival at 12000 ends it there. What was
    // due has already left arrivals_, so the front lies ahead and the clock cannot go back.
    if (!arrivals_.empty()) until = std::min(until, arrivals_.front().at_us);
    now_us_ = until;
    arrive();
}

void SimulatedWindow::wait(int ms) {
    if (ms < 0) {
        arrive();
        // A negative wait has no limit: the clock jumps straight to the next arrival, however far
        // off.
        if (queue_.empty() && !arrivals_.empty()) now_us_ = arrivals_.front().at_us;
        arrive();
        // Nothing will ever come: the simulation ends the run.
        if (queue_.empty()) queue_.push_back(close_at(0).event);
        return;
    }
    sleep(static_cast<std::uint64_t>(ms) * 1000 + wait_overshoot_us);
}

void SimulatedWindow::idle() {
    sleep(idle_us);
}

std::int64_t SimulatedWindow::seconds() {
    now_us_ += reading_us;
    readings_us_.push_back(now_us_);
    // The starting microseconds decide when the second turns: from 999990, a first reading at 5 us
    // gives calendar_s_ and a second at 10 us gives one more.
    return calendar_s_ + static_cast<std::int64_t>((calendar_us_ + now_us_) / 1000000);
}

SimulatedWindow::Arrival key_at(std::uint64_t ms, char c) {
    InputEvent e;
    e.kind = InputEvent::Kind::key;
    e.ascii = static_cast<unsigned char>(c);
    return {ms * 1000, e};
}

SimulatedWindow::Arrival pointer_at(std::uint64_t ms, int x, int y) {
    InputEvent e;
    e.kind = InputEvent::Kind::pointer;
    e.x = x;
    e.y = y;
    return {ms * 1000, e};
}

SimulatedWindow::Arrival button_at(std::uint64_t ms, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::button;
    e.button = host::Button::left;
    e.down = down;
    return {ms * 1000, e};
}

SimulatedWindow::Arrival close_at(std::uint64_t ms) {
    InputEvent e;
    e.kind = InputEvent::Kind::end;
    return {ms * 1000, e};
}

}  // namespace korvane::testing
