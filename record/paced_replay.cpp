// Replaying a script in a window at the recording's pace.
#include "record/paced_replay.h"

#include <algorithm>

namespace korvane::recording {

using host::InputEvent;

PacedReplay::PacedReplay(ScriptedHost& script, host::Host& screen, bool keys_end_it)
    : script_(script), screen_(screen), real_start_(screen.millis()), keys_end_it_(keys_end_it) {}

bool PacedReplay::open_display() {
    return screen_.open_display() && script_.open_display();
}

void PacedReplay::close_display() {
    script_.close_display();
    screen_.close_display();
}

void PacedReplay::present(const host::Screen& screen) {
    screen_.present(screen);
    // The script's shots are taken of the picture the headless host keeps.
    script_.present(screen);
}

bool PacedReplay::poll(InputEvent& event) {
    watch_viewer();
    const ScriptEvent* next = script_.upcoming();
    if (!ended_ && next && next->kind == ScriptEvent::Kind::input && next->due <= script_.now()) {
        // The input falls due now: it is handed over when the recording had it.
        const std::int64_t real = next->real >= 0 ? next->real : real_at(next->due);
        if (pace_to(real)) {
            anchor_virtual_ = script_.now();
            anchor_real_ = real;
        }
    }
    if (ended_) {
        event = InputEvent::end_of_run(0);
        return true;
    }
    return script_.poll(event);
}

void PacedReplay::wait(int ms) {
    script_.wait(ms);
    pace_to(real_at(script_.now()));
}

void PacedReplay::idle() {
    script_.idle();
    pace_to(real_at(script_.now()));
}

std::int64_t PacedReplay::real_at(std::uint64_t at) const {
    return anchor_real_ + static_cast<std::int64_t>(at - anchor_virtual_);
}

bool PacedReplay::pace_to(std::int64_t target) {
    for (std::int64_t now = real_ms(); !ended_ && !hurried_ && now < target; now = real_ms()) {
        // In slices, so that a stray real time far ahead cannot overflow a wait.
        screen_.wait(static_cast<int>(std::min<std::int64_t>(target - now, 1000)));
        watch_viewer();
    }
    return !ended_;
}

void PacedReplay::watch_viewer() {
    InputEvent event;
    while (screen_.poll(event)) {
        if ((keys_end_it_ && event.kind == InputEvent::Kind::key) ||
            event.kind == InputEvent::Kind::end) {
            ended_ = true;
        }
    }
}

}  // namespace korvane::recording
