// Recording a run on any host as a script the headless host replays to
// exactly the same run: the same trace events in the same order, the same
// screen and the same exit status.
//
// The PC learns about the world only from the host's answers: what input
// came at which poll, the time in milliseconds, the calendar seconds. The
// recorder wraps the real host, forwards everything else to it, and answers
// those questions itself with exactly what the headless host will answer in
// the replay, writing down what the replay needs to give the same answers:
//
// - Its clock is the headless host's virtual clock: a wait of MS ms moves
//   it by MS, or less when input arrives during the wait in real time; an
//   idle poll by 1 ms; a wait for input by the real time it took. Input is
//   written due at the virtual time of the poll that hands it over, so that
//   the replay hands it over at the same poll. The headless host hands over
//   everything due at the first poll at a time, so input that comes in after
//   a poll has found nothing waits for the clock to move on.
// - The calendar is read from the real host; where that differs from what
//   the replay would read, a `calendar` line sets it at that point. Two
//   readings at the same virtual millisecond give the same answer, so a
//   second boundary passed between them shows only at the next one.
// - Each batch of input is preceded by a `real` line: the real time since
//   the start, for a replay in the window at the original pace.
//
// Since the PC sees the virtual clock, a trace of the recorded run shows
// each tone as long as the virtual clock says (as the replay's does), not
// as long as it really sounded.
//
// The script's first lines state what else the replay needs: the adapter,
// whether a mouse driver answers, and the calendar at the start. Lines are
// written as they happen, so a run that is killed still leaves its script;
// when one cannot be written, the run ends at once with output_failed_status.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "host/calendar.h"
#include "host/forwarding.h"
#include "host/output_file.h"

namespace korvane::recording {

// What the PC was set up with, for the script's first lines.
struct RecordingSettings {
    std::string adapter = "vga";  // "vga", "ega", "herc" or "none"
    bool mouse = true;            // a mouse driver answers
    std::string made_by;          // "KORVANE 0.93 on the sdl host", for the first comment
};

class Recorder final : public host::Forwarding {
  public:
    Recorder(host::Host& inner, const std::string& path, const RecordingSettings& settings);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // False when the script could not be created (see error()).
    bool ready() const { return ready_; }
    // Why it could not be created or written ("FILE: REASON").
    const std::string& error() const { return file_.error(); }
    // Closes the script; false when it was not written in full.
    bool finish() { return file_.close(); }

    bool poll(host::InputEvent& event) override;
    void wait(int ms) override;
    void idle() override;
    std::uint64_t millis() override { return now_; }
    std::int64_t seconds() override;

  private:
    void take_input();
    std::uint64_t real_ms() { return inner().millis() - real_start_; }
    void record(const host::InputEvent& event, std::uint64_t due);
    void move_to(std::uint64_t due);
    void write(const std::string& line);

    host::OutputFile file_;
    bool ready_ = false;
    std::uint64_t real_start_ = 0;
    std::deque<host::InputEvent> held_;  // input taken from the real host, not yet handed over
    std::uint64_t now_ = 0;              // the virtual clock
    std::uint64_t written_ = 0;          // the time the script's waits have come to
    std::int64_t real_written_ = -1;
    // A poll at this time found nothing: the replay has handed over all that
    // falls due then, so what comes next falls due later.
    std::optional<std::uint64_t> quiet_at_;
    // A wait ended early for input: the next input falls due then.
    std::optional<std::uint64_t> due_;
    host::CalendarSetting calendar_;        // as the replay reads the calendar
    std::optional<std::uint64_t> read_at_;  // the time of the last calendar reading
};

// The script line of one input event ("key g", "mouse 20 100", "close", ...).
std::string script_line(const host::InputEvent& event);

}  // namespace korvane::recording
