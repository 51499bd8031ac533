// A host between the PC and another host that writes down every question
// the PC asks and the answer it gets (polls, the time, the calendar, the
// display) and every wait, so that two runs can be shown to have given the
// PC exactly the same view of the world.
#pragma once

#include <string>
#include <vector>

#include "host/forwarding.h"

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

}  // namespace korvane::testing
