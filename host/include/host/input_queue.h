// The input a real host has taken from its keyboard, mouse or page and not
// yet handed to the emulated PC, in the order it came.
#pragma once

#include <deque>

#include "host/host.h"

namespace korvane::host {

class InputQueue {
  public:
    void push(const InputEvent& event) { events_.push_back(event); }
    // Takes the oldest event; false when there is none.
    bool take(InputEvent& event);
    bool empty() const { return events_.empty(); }
    void clear() { events_.clear(); }

  private:
    std::deque<InputEvent> events_;
};

}  // namespace korvane::host
