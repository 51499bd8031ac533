// What every host shares that runs on a virtual clock instead of in real
// time (the headless host, the null host), as LiveHost is for the real-time
// ones: a clock in milliseconds that moves only as the PC waits (a wait by
// its length, an idle poll by one), the calendar read against it, a display
// that opens unless there is none, and the tone and the pointer kept as
// state. A virtual host derives from it and adds its input: it decides what
// a wait for input does, and what comes at a poll.
#pragma once

#include <cstdint>
#include <vector>

#include "host/calendar.h"
#include "host/host.h"

namespace korvane::host {

// The calendar of a virtual clock: `epoch` seconds at the start, set anew
// by each setting as it falls due (in the order they do); frozen, it stays
// where it was set.
struct VirtualCalendar {
    std::int64_t epoch = 0;
    std::vector<CalendarSetting> settings;
    bool frozen = false;
};

class VirtualHost : public Host {
  public:
    bool open_display() override;
    void close_display() override { display_open_ = false; }
    void present(const Screen&) override {}
    // A wait of `ms` moves the clock by `ms`; a wait for input (negative)
    // does what the host's input says: waiting_for_input().
    void wait(int ms) override;
    void idle() override { ++now_; }
    void tone_on(int hz) override { tone_ = hz; }
    void tone_off() override { tone_ = 0; }
    void show_pointer(bool shown) override { pointer_shown_ = shown; }
    std::uint64_t millis() final { return now_; }
    std::int64_t seconds() override;

    // The virtual clock, in milliseconds.
    std::uint64_t now() const { return now_; }
    bool display_open() const { return display_open_; }
    bool pointer_shown() const { return pointer_shown_; }
    int tone() const { return tone_; }  // sounding frequency, 0 when silent

  protected:
    // `display`: false when no display can be opened.
    explicit VirtualHost(VirtualCalendar calendar = {}, bool display = true);

    void move_clock_to(std::uint64_t ms) { now_ = ms; }
    // The PC waits for input without limit.
    virtual void waiting_for_input() {}

  private:
    VirtualCalendar calendar_;
    std::size_t calendar_next_ = 0;  // the first setting not yet due
    std::uint64_t now_ = 0;
    bool display_ = true;
    bool display_open_ = false;
    bool pointer_shown_ = true;
    int tone_ = 0;
};

}  // namespace korvane::host
