// The headless host: no window and no sound, a virtual clock, input from a
// script and a trace of the run, for tests and reproducible runs.
//
// The clock starts at 0 ms and only moves when the emulated PC waits: a
// wait of MS ms moves it by MS (stopping early at the next scripted input),
// an idle poll by 1 ms, a wait for input jumps to the next scripted event.
// (A script's waits add up to a day at most, max_script_ms: polling through
// a day takes a few seconds.)
// When the script has nothing left and the program waits for input, or
// keeps polling for a minute of virtual time after it first polled with the
// script used up (the PC does not idle while it has input to take), the run
// ends with status 124 and a `script-exhausted` trace line.
//
// The trace and the shots are the run's output: when one of them cannot be
// written, the run ends at once with status 74 and error() says why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/output_file.h"
#include "host/picture.h"
#include "host/status.h"
#include "record/script.h"
#include "record/scripted_host.h"

namespace korvane::headless {

struct HeadlessOptions {
    std::vector<recording::ScriptEvent> script;
    // The calendar: `epoch` seconds at the start, set anew by the script's
    // calendar lines as they fall due; frozen, it stays where it was set.
    std::int64_t epoch = 0;
    std::vector<host::CalendarSetting> calendar;
    bool frozen_time = false;
    std::string trace_path;   // where the trace goes, if anywhere
    bool keep_trace = false;  // trace_lines() holds every line, for tests
    bool display = true;      // false: no display can be opened
};

constexpr int exhausted_status = host::script_exhausted_status;
constexpr std::uint64_t exhausted_after_ms = 60000;

class HeadlessHost : public recording::ScriptedHost {
  public:
    explicit HeadlessHost(HeadlessOptions options);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // False when the trace file could not be opened (see error()).
    bool ready() const { return ready_; }
    // Why the trace could not be opened, or the first file of the run's
    // output that could not be written and why ("FILE: REASON").
    const std::string& error() const { return error_; }
    // Closes the trace file; false when some output was not written in full.
    bool finish();

    void close_display() override;
    void present(const host::Screen& screen) override;
    bool poll(host::InputEvent& event) override;
    void wait(int ms) override;
    void idle() override;
    void trace(std::string_view event) override;

    const recording::ScriptEvent* upcoming() const override {
        return have_event() ? &next_event() : nullptr;
    }
    // Every trace line so far, when keep_trace is set.
    const std::vector<std::string>& trace_lines() const { return lines_; }
    const host::Picture& last_picture() const {
        settle_picture();
        return picture_;
    }

    // Writes the last presented screen as PNG; false (and error() set)
    // when that fails.
    bool write_screenshot(const std::string& path);

  private:
    bool have_event() const { return next_ < options_.script.size(); }
    const recording::ScriptEvent& next_event() const { return options_.script[next_]; }
    void take_shot(const recording::ScriptEvent& shot);
    void exhausted();
    void output_failed(const std::string& error);
    // Copies the picture last presented, if not copied yet.
    void settle_picture() const;

    HeadlessOptions options_;
    std::size_t next_ = 0;
    // When the program first idled with the script used up.
    std::optional<std::uint64_t> idle_since_;
    host::OutputFile trace_file_;
    std::vector<std::string> lines_;
    std::string error_;
    bool ready_ = true;
    mutable host::Picture picture_;
    mutable std::optional<host::Screen> presented_;  // not copied yet
    bool exhausted_ = false;
    bool output_failed_ = false;
};

}  // namespace korvane::headless
