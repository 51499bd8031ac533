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
//   idle poll by 1 ms; a wait for input by the real time it took, a minute
//   at most (so that a game left waiting for days stays a script). Input is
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
//
// The same lines may go to a journal too (the game kept as it is played, to
// be continued after a crash): there the host's end of the run (the window
// closed) is left out, so that a replay of the journal stops short of it,
// and a journal that cannot be written is given up while the game plays on.
// A run that continues a journal starts where the journal's replay left off
// (continue_from) and appends to it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/calendar.h"
#include "host/forwarding.h"
#include "host/output_file.h"
#include "record/script.h"

namespace korvane::recording {

// What the PC was set up with, for the script's first lines.
struct RecordingSettings {
    std::string adapter = "vga";  // "vga", "ega", "herc" or "none"
    bool mouse = true;            // a mouse driver answers
    std::string made_by;          // "KORVANE 0.93 on the sdl host", for the first comment
    std::string version;          // "0.93": the version line, when given
    // The text of the journal this run continues, if it does: the recording
    // starts with it instead of the settings.
    std::string continued;
};

// Where the replay of a journal left off, for the recorder that goes on
// with it.
struct Continuation {
    std::uint64_t now = 0;           // the virtual clock
    std::uint64_t written = 0;       // the time the journal's waits come to
    host::CalendarSetting calendar;  // the calendar in force
    std::int64_t real = -1;          // the journal's last real time
};

class Recorder final : public host::Forwarding {
  public:
    // Records to `path`; an empty path records to no file but a journal.
    Recorder(host::Host& inner, const std::string& path, const RecordingSettings& settings);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // False when the script could not be created (see error()).
    bool ready() const { return ready_; }
    // Why it could not be created or written ("FILE: REASON").
    const std::string& error() const { return file_.error(); }
    // Closes the script; false when it was not written in full.
    bool finish() { return file_.close(); }

    // Writes the run to the journal at `path` as well, after what it holds
    // when `append`, else from the settings on; false when it cannot be
    // opened (see journal_error()).
    bool journal_to(const std::string& path, bool append);
    // The same, written through `descriptor`, the journal opened (and
    // checked) by its keeper; `path` names it.
    bool journal_to(int descriptor, const std::string& path, bool append);
    // Closes the journal; false when it was given up or not written in full.
    bool finish_journal() { return journal_.close(); }
    // Why the journal was given up ("FILE: REASON"); empty while it is kept.
    const std::string& journal_error() const { return journal_.error(); }
    // How many lines have gone to the journal, to tell when it has grown.
    std::uint64_t journal_lines() const { return journal_lines_; }
    // The most a journal grows to: what a recording may hold, less room
    // for the summary line that a kept game ends with. A game longer than
    // that (the pointer moved for many minutes) is journaled up to there,
    // and that part can still be resumed, replayed and counted.
    static constexpr std::size_t journal_room = max_script_bytes - 512;
    // Whether the journal stopped at journal_room.
    bool journal_full() const { return journal_full_; }

    // Goes on from where a replay of the journal left off. The calendar
    // then reads as the replay's goes on: the run journaled went on past
    // the journal's end with readings that matched it, never written down,
    // and the game takes them again (the computer's moves the player saw
    // before the run was cut short come again the same). The game uses the
    // calendar only to seed its generator.
    void continue_from(const Continuation& at);

    bool poll(host::InputEvent& event) override;
    void wait(int ms) override;
    void idle() override;
    std::uint64_t millis() override { return now_; }
    std::int64_t seconds() override;

  private:
    void take_input();
    std::uint64_t real_ms() { return inner().millis() - real_start_ + real_offset_; }
    void record(const host::InputEvent& event, std::uint64_t due);
    void move_to(std::uint64_t due, bool journaled = true);
    void write(const std::string& line, bool journaled = true);
    // Writes `line` to the journal while it has room; false when it did not.
    bool journal_line(const std::string& line);
    std::string first_comment(const std::string& path) const;
    // Starts the journal opened: its first lines, unless it goes on.
    bool begin_journal(bool append);

    host::OutputFile file_;
    host::OutputFile journal_;
    std::string made_by_;
    std::vector<std::string> settings_lines_;  // after the first comment
    bool ready_ = false;
    std::uint64_t real_start_ = 0;
    std::uint64_t real_offset_ = 0;  // the real time a continued journal had come to
    bool calendar_held_ = false;     // the calendar reads as the replay's (continued)
    std::uint64_t journal_lines_ = 0;
    std::uint64_t journal_bytes_ = 0;  // what the journal holds
    bool journal_full_ = false;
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
