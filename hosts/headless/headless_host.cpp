// The headless host's virtual clock, scripted input and trace.
#include "headless_host.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace korvane::headless {

using host::InputEvent;
using host::Picture;
using host::Screen;

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
    if (!options_.trace_path.empty()) {
        trace_file_ = std::fopen(options_.trace_path.c_str(), "w");
        if (!trace_file_) {
            error_ = options_.trace_path + ": " + std::strerror(errno);
            ready_ = false;
        }
    }
}

HeadlessHost::~HeadlessHost() {
    finish();
}

bool HeadlessHost::finish() {
    if (trace_file_) {
        std::FILE* file = trace_file_;
        trace_file_ = nullptr;
        if (std::fclose(file) != 0) output_failed(options_.trace_path, errno);
    }
    return !output_failed_;
}

bool HeadlessHost::open_display() {
    busy();
    if (!options_.display) return false;
    display_open_ = true;
    return true;
}

void HeadlessHost::close_display() {
    busy();
    display_open_ = false;
}

void HeadlessHost::present(const Screen& screen) {
    busy();
    picture_ = Picture::of(screen);
}

bool HeadlessHost::poll(InputEvent& event) {
    if (output_failed_ || exhausted_) {
        busy();
        event = InputEvent{};
        event.kind = InputEvent::Kind::end;
        event.status = output_failed_ ? output_failed_status : exhausted_status;
        return true;
    }
    while (have_event() && next_event().due <= now_) {
        const ScriptEvent& e = options_.script[next_++];
        if (e.kind == ScriptEvent::Kind::shot) {
            take_shot(e);
            continue;
        }
        event = e.input;
        busy();
        return true;
    }
    return false;
}

void HeadlessHost::wait(int ms) {
    busy();
    // Shots are not input: the clock passes them (writing each) on its way
    // to the next input event.
    const bool forever = ms < 0;
    const std::uint64_t until = forever ? 0 : now_ + static_cast<std::uint64_t>(ms);
    while (have_event() && (forever || next_event().due <= until)) {
        const ScriptEvent& e = next_event();
        if (e.due > now_) now_ = e.due;
        if (e.kind != ScriptEvent::Kind::shot) return;
        ++next_;
        take_shot(e);
    }
    if (forever) {
        exhausted();
        return;
    }
    now_ = until;
}

void HeadlessHost::idle() {
    if (exhausted_) return;
    // The minute counts from the first idle with nothing left to come: the
    // keys typed ahead at the end of the script have all been taken then.
    if (!have_event() && !idle_since_) idle_since_ = now_;
    const std::uint64_t until = have_event() ? next_event().due : *idle_since_ + exhausted_after_ms;
    std::uint64_t next = now_ + 1;
    // The program waits in a loop of polls: the clock leaps over whole
    // passes of it.
    if (quiet_idles_ >= polling_period && until > next) {
        next += (until - next) / polling_period * polling_period;
    }
    now_ = next;
    ++quiet_idles_;
    if (!have_event() && now_ >= until) exhausted();
    // Shots falling due while the program polls are taken on time.
    while (have_event() && next_event().kind == ScriptEvent::Kind::shot &&
           next_event().due <= now_) {
        take_shot(options_.script[next_++]);
    }
}

void HeadlessHost::tone_on(int hz) {
    busy();
    tone_ = hz;
}

void HeadlessHost::tone_off() {
    busy();
    tone_ = 0;
}

void HeadlessHost::show_pointer(bool shown) {
    busy();
    pointer_shown_ = shown;
}

// Reading the clock is no poll: a program that polls and watches the time
// sees every millisecond pass.
std::uint64_t HeadlessHost::millis() {
    busy();
    return now_;
}

std::int64_t HeadlessHost::seconds() {
    busy();
    const std::vector<host::CalendarSetting>& calendar = options_.calendar;
    while (calendar_next_ < calendar.size() && calendar[calendar_next_].due <= now_) {
        ++calendar_next_;
    }
    const host::CalendarSetting set = calendar_next_ > 0 ? calendar[calendar_next_ - 1]
                                                         : host::CalendarSetting{0, options_.epoch};
    return host::calendar_reading(set, now_, options_.frozen_time);
}

void HeadlessHost::trace(std::string_view event) {
    busy();
    std::string line = std::to_string(now_);
    line += ' ';
    line += event;
    // Each line goes out whole at once, so that a run that ends abruptly
    // leaves its trace up to there.
    if (trace_file_) {
        line += '\n';
        if (std::fputs(line.c_str(), trace_file_) == EOF || std::fflush(trace_file_) != 0) {
            const int error_number = errno;
            std::fclose(trace_file_);
            trace_file_ = nullptr;
            output_failed(options_.trace_path, error_number);
        }
        line.pop_back();
    }
    if (options_.keep_trace) lines_.push_back(std::move(line));
}

bool HeadlessHost::write_screenshot(const std::string& path) {
    std::string error;
    if (write_png(path, picture_, error)) return true;
    if (!output_failed_) error_ = error;
    output_failed_ = true;
    return false;
}

void HeadlessHost::take_shot(const ScriptEvent& shot) {
    write_screenshot(shot.file);
}

// The first output that fails is the one reported; the next poll ends the run.
void HeadlessHost::output_failed(const std::string& path, int error_number) {
    if (!output_failed_) error_ = path + ": " + std::strerror(error_number);
    output_failed_ = true;
}

// The script is used up: the next poll ends the run with its own status.
void HeadlessHost::exhausted() {
    if (exhausted_) return;
    exhausted_ = true;
    trace("script-exhausted");
}

}  // namespace korvane::headless
