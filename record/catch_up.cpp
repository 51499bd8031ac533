// Replaying a journal at full speed, then handing the game over to the live host.
#include "record/catch_up.h"

#include <algorithm>
#include <utility>

namespace korvane::recording {

CatchUp::CatchUp(ScriptedHost& journal, const ScriptResult& script, host::Host& live,
                 std::function<void(const Continuation&)> handed_over)
    : Forwarding(live),
      journal_(journal),
      handed_over_(std::move(handed_over)),
      calendar_(script.calendar) {
    for (const ScriptEvent& e : script.events) {
        end_ = std::max(end_, e.due);
        real_ = std::max(real_, e.real);
    }
    if (!calendar_.empty()) end_ = std::max(end_, calendar_.back().due);
}

bool CatchUp::live() {
    if (caught_up_) return true;
    const std::uint64_t now = journal_.now();
    if (journal_.upcoming() || now < end_) return false;
    caught_up_ = true;
    Continuation h;
    h.now = now;
    h.written = end_;
    for (const host::CalendarSetting& c : calendar_) {
        if (c.due <= now) h.calendar = c;
    }
    h.real = real_;
    if (handed_over_) handed_over_(h);
    if (journal_keys_ > 0) inner().keys_waiting(journal_keys_);
    if (tone_ != 0) inner().tone_on(tone_);
    inner().show_pointer(pointer_shown_);
    return true;
}

void CatchUp::show_owed_picture() {
    if (!picture_owed_) return;
    picture_owed_ = false;
    inner().present(screen_);
}

bool CatchUp::open_display() {
    // The window opens when the game's graphics start, as it always does;
    // it shows nothing until the handover.
    return inner().open_display() && journal_.open_display();
}

void CatchUp::close_display() {
    journal_.close_display();
    inner().close_display();
    picture_owed_ = false;
}

void CatchUp::present(const host::Screen& screen) {
    if (caught_up_) {
        picture_owed_ = false;
        inner().present(screen);
        return;
    }
    screen_ = screen;
    picture_owed_ = true;
}

// Polls and waits come with the latest picture presented (the PC presents
// before them whenever it changed), so the one kept is still valid there.
bool CatchUp::poll(host::InputEvent& event) {
    if (live()) {
        show_owed_picture();
        return inner().poll(event);
    }
    const bool got = journal_.poll(event);
    // A journal holds no end of the run: this is the scripted host's own,
    // the journal used up before its end was reached.
    if (got && event.kind == host::InputEvent::Kind::end) fell_short_ = true;
    if (got && event.kind == host::InputEvent::Kind::key) ++journal_keys_;
    return got;
}

void CatchUp::key_taken() {
    if (caught_up_) {
        inner().key_taken();
    } else if (journal_keys_ > 0) {
        --journal_keys_;
    }
}

void CatchUp::wait(int ms) {
    if (live()) {
        show_owed_picture();
        inner().wait(ms);
        return;
    }
    journal_.wait(ms);
}

void CatchUp::idle() {
    if (live()) {
        show_owed_picture();
        inner().idle();
        return;
    }
    journal_.idle();
}

void CatchUp::tone_on(int hz) {
    tone_ = hz;
    if (caught_up_) inner().tone_on(hz);
}

void CatchUp::tone_off() {
    tone_ = 0;
    if (caught_up_) inner().tone_off();
}

void CatchUp::show_pointer(bool shown) {
    pointer_shown_ = shown;
    if (caught_up_) inner().show_pointer(shown);
}

std::uint64_t CatchUp::millis() {
    return caught_up_ ? inner().millis() : journal_.millis();
}

std::int64_t CatchUp::seconds() {
    return live() ? inner().seconds() : journal_.seconds();
}

void CatchUp::trace(std::string_view event) {
    // The run journaled traced these already.
    if (caught_up_) inner().trace(event);
}

}  // namespace korvane::recording
