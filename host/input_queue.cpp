// Queuing input, with room for 15 keys waiting for the game.
#include "host/input_queue.h"

namespace korvane::host {

namespace {

bool is_key(const InputEvent& event) {
    return event.kind == InputEvent::Kind::key;
}

}  // namespace

bool InputQueue::push(const InputEvent& event) {
    if (is_key(event)) {
        if (queued_keys_ + static_cast<int>(handed_keys_.size()) + elsewhere_ >= key_room) {
            return false;
        }
        ++queued_keys_;
    }
    events_.push_back(event);
    return true;
}

bool InputQueue::take(InputEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    if (is_key(event)) {
        --queued_keys_;
        handed_keys_.push_back(event);
    }
    return true;
}

std::optional<InputEvent> InputQueue::key_taken() {
    if (elsewhere_ > 0) {
        --elsewhere_;
        return std::nullopt;
    }
    // A key the game takes that this queue never handed over (a replayed
    // one) leaves the count alone.
    if (handed_keys_.empty()) return std::nullopt;
    const InputEvent key = handed_keys_.front();
    handed_keys_.pop_front();
    return key;
}

void InputQueue::clear() {
    events_.clear();
    queued_keys_ = 0;
}

}  // namespace korvane::host
