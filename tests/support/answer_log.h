// A host between the PC and another host that writes down every question
// the PC asks and the answer it gets (polls, the time, the calendar, the
// display) and every wait, so that two runs can be shown to have given the
// PC exactly the same view of the world; and a run of the PC seen through
// it.
#pragma once

#include <string>
#include <vector>

#include "host/forwarding.h"
#include "host/picture.h"
#include "machine/machine.h"

namespace korvane::testing {

class AnswerLog final : public host::Forwarding {
  public:
    using Forwarding::Forwarding;

    bool open_display() override;
    bool poll(host::InputEvent& event) override;
    void wait(int ms) override;
    void idle() override;
    std::uint64_t millis() override;
    std::int64_t seconds() override;

    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

// What a run gave the PC and what it showed.
struct LoggedRun {
    int status = -1;
    std::vector<std::string> answers;  // what the PC asked and was told
    std::vector<std::string> events;   // the trace without times, as the caller takes it
    host::Picture screen;              // at the end
};

// Runs `program` on the PC over `host`, logged, the PC set up with `adapter`
// and `mouse`, its text page not echoed; `events` is left to the caller.
LoggedRun run_logged(host::Host& host, int (*program)(), pc::Adapter adapter = pc::Adapter::vga,
                     bool mouse = true);

// Trace lines "TIME EVENT" without their times.
std::vector<std::string> without_times(const std::vector<std::string>& lines);

}  // namespace korvane::testing
