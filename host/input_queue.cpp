// Handing queued input over, oldest first.
#include "host/input_queue.h"

namespace korvane::host {

bool InputQueue::take(InputEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

}  // namespace korvane::host
