// Replaying a script in a window at the recording's pace.
#include "record/paced_replay.h"

#include <algorithm>
#include <utility>

namespace korvane::recording {

using host::InputEvent;

PacedReplay::PacedReplay(ScriptedHost& script, host::Host& screen, bool keys_end_it,
                         std::function<void()> at_its_end)
    : Forwarding(screen),
      script_(script),
      real_start_(screen.millis()),
      keys_end_it_(keys_end_it),
      at_its_end_(std::move(at_its_end)) {}

bool PacedReplay::open_display() {
    return inner().open_display() && script_.open_display();
}

void PacedReplay::close_display() {
    script_.close_display();
    inner().close_display();
}

void PacedReplay::present(const host::Screen& screen) {
    inner().present(screen);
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
    if (ms < 0 && waiting_for_viewer()) {
        while (!ended_) in_step([this] { inner().wait(-1); });
        return;
    }
    script_.wait(ms);
    pace_to(real_at(script_.now()));
}

void PacedReplay::idle() {
    if (waiting_for_viewer()) {
        in_step([this] { inner().idle(); });
        return;
    }
    script_.idle();
    pace_to(real_at(script_.now()));
}

bool PacedReplay::waiting_for_viewer() {
    if (!keys_end_it_ || script_.upcoming()) return false;
    if (!at_end_ && at_its_end_) at_its_end_();
    at_end_ = true;
    return true;
}

template <class Pass>
void PacedReplay::in_step(Pass pass) {
    const std::int64_t before = real_ms();
    pass();
    watch_viewer();
    // With nothing left to come, the script's clock only moves on.
    script_.wait(static_cast<int>(std::clamp<std::int64_t>(real_ms() - before, 1, 1000)));
}

std::int64_t PacedReplay::real_at(std::uint64_t at) const {
    return anchor_real_ + static_cast<std::int64_t>(at - anchor_virtual_);
}

bool PacedReplay::pace_to(std::int64_t target) {
    for (std::int64_t now = real_ms(); !ended_ && !hurried_ && now < target; now = real_ms()) {
        // In slices, so that a stray real time far ahead cannot overflow a wait.
        inner().wait(static_cast<int>(std::min<std::int64_t>(target - now, 1000)));
        watch_viewer();
    }
    return !ended_;
}

void PacedReplay::watch_viewer() {
    InputEvent event;
    while (inner().poll(event)) {
        if ((keys_end_it_ && event.kind == InputEvent::Kind::key) ||
            event.kind == InputEvent::Kind::end) {
            ended_ = true;
        }
    }
}

}  // namespace korvane::recording
