// Writing down the PC's questions and the answers.
#include "answer_log.h"

namespace korvane::testing {

using host::InputEvent;

// The wrapped host answers first, and the same value is both logged and returned, so logging never
// alters what the PC sees.
bool AnswerLog::open_display() {
    const bool open = Forwarding::open_display();
    lines_.push_back(open ? "open yes" : "open no");
    return open;
}

// Adds one line per call, even when no event is waiting, so two logs differ if one run merely
// polled more often.
bool AnswerLog::poll(InputEvent& event) {
    if (!Forwarding::poll(event)) {
        lines_.push_back("poll nothing");
        return false;
    }
    std::string line = "poll ";
    switch (event.kind) {
        case InputEvent::Kind::key:
            // As the keyboard reads it: the scan code only for a key
            // without a character code.
            line += "key " + std::to_string(event.ascii & 0xFF);
            // The mask keeps the low byte: ascii 0 with scan 72 logs "poll key 0 72", while ascii
            // 103 logs "poll key 103" whatever its scan.
            if ((event.ascii & 0xFF) == 0) line += " " + std::to_string(event.scan & 0xFF);
            break;
        case InputEvent::Kind::pointer:
            line += "pointer " + std::to_string(event.x) + " " + std::to_string(event.y);
            break;
        case InputEvent::Kind::button:
            line += "button " + std::to_string(static_cast<int>(event.button)) +
                    (event.down ? " down" : " up");
            break;
        case InputEvent::Kind::end:
            line += "end " + std::to_string(event.status);
            break;
    }
    lines_.push_back(line);
    return true;
}

// Logged before forwarding, as there is no answer to record; the line stands even if the wait is
// left by an exception.
void AnswerLog::wait(int ms) {
    lines_.push_back("wait " + std::to_string(ms));
    Forwarding::wait(ms);
}

void AnswerLog::idle() {
    lines_.push_back("idle");
    Forwarding::idle();
}

std::uint64_t AnswerLog::millis() {
    // Asked once and kept: a second call could return a later time than the one logged.
    const std::uint64_t ms = Forwarding::millis();
    lines_.push_back("millis " + std::to_string(ms));
    return ms;
}

std::int64_t AnswerLog::seconds() {
    const std::int64_t s = Forwarding::seconds();
    lines_.push_back("seconds " + std::to_string(s));
    return s;
}

}  // namespace korvane::testing
