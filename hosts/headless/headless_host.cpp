// The headless host's virtual clock, scripted input and trace.
#include "headless_host.h"

#include <utility>

#include "record/png.h"

namespace korvane::headless {

using host::InputEvent;
using host::Screen;
using recording::ScriptEvent;

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : ScriptedHost({options.epoch, std::move(options.calendar), options.frozen_time},
                   options.display),
      options_(std::move(options)) {
    if (!options_.trace_path.empty() && !trace_file_.open(options_.trace_path)) {
        error_ = trace_file_.error();
        ready_ = false;
    }
}

HeadlessHost::~HeadlessHost() {
    finish();
}

bool HeadlessHost::finish() {
    if (!trace_file_.close()) output_failed(trace_file_.error());
    return !output_failed_;
}

void HeadlessHost::close_display() {
    // The emulation's screen may go with the display: the copy is made now.
    settle_picture();
    ScriptedHost::close_display();
}

// Only a shot needs the pixels: until one is taken, presenting a picture
// just notes where it is (the emulation keeps it there until it draws
// again, and it presents again before the next poll or wait).
void HeadlessHost::present(const Screen& screen) {
    presented_ = screen;
}

void HeadlessHost::settle_picture() const {
    if (!presented_) return;
    picture_.copy_from(*presented_);
    presented_.reset();
}

bool HeadlessHost::poll(InputEvent& event) {
    if (output_failed_ || exhausted_) {
        event =
            InputEvent::end_of_run(output_failed_ ? host::output_failed_status : exhausted_status);
        return true;
    }
    while (have_event() && next_event().due <= now()) {
        const ScriptEvent& e = options_.script[next_++];
        if (e.kind == ScriptEvent::Kind::shot) {
            take_shot(e);
            continue;
        }
        event = e.input;
        return true;
    }
    return false;
}

void HeadlessHost::wait(int ms) {
    // Shots are not input: the clock passes them (writing each) on its way
    // to the next input event.
    const bool forever = ms < 0;
    const std::uint64_t until = forever ? 0 : now() + static_cast<std::uint64_t>(ms);
    while (have_event() && (forever || next_event().due <= until)) {
        const ScriptEvent& e = next_event();
        if (e.due > now()) move_clock_to(e.due);
        if (e.kind != ScriptEvent::Kind::shot) return;
        ++next_;
        take_shot(e);
    }
    if (forever) {
        exhausted();
        return;
    }
    move_clock_to(until);
}

void HeadlessHost::idle() {
    if (exhausted_) return;
    // The minute counts from the first idle with nothing left to come: the
    // keys typed ahead at the end of the script have all been taken then.
    if (!have_event() && !idle_since_) idle_since_ = now();
    ScriptedHost::idle();
    if (!have_event() && now() >= *idle_since_ + exhausted_after_ms) exhausted();
    // Shots falling due while the program polls are taken on time.
    while (have_event() && next_event().kind == ScriptEvent::Kind::shot &&
           next_event().due <= now()) {
        take_shot(options_.script[next_++]);
    }
}

void HeadlessHost::trace(std::string_view event) {
    std::string line = std::to_string(now());
    line += ' ';
    line += event;
    trace_file_.write_line(line);
    if (trace_file_.failed()) output_failed(trace_file_.error());
    if (options_.keep_trace) lines_.push_back(std::move(line));
}

bool HeadlessHost::write_screenshot(const std::string& path) {
    std::string error;
    if (recording::write_png(path, last_picture(), error)) return true;
    output_failed(error);
    return false;
}

void HeadlessHost::take_shot(const ScriptEvent& shot) {
    write_screenshot(shot.file);
}

// The first output that fails is the one reported; the next poll ends the run.
void HeadlessHost::output_failed(const std::string& error) {
    if (!output_failed_) error_ = error;
    output_failed_ = true;
}

// The script is used up: the next poll ends the run with its own status.
void HeadlessHost::exhausted() {
    if (exhausted_) return;
    exhausted_ = true;
    trace("script-exhausted");
}

}  // namespace korvane::headless
