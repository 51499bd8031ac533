// The run as one table, shared by the executable and the page. Each row is
// a part of the run: the PC's options, a wrapper that goes around the host
// (the journal's summary, the catch-up of a resumed game, the recorder, the
// paced replay, the trace, the screenshot, the held display) or the
// program's own options. A row holds its options (and the files they name,
// with their roles), how it wraps the host below it in this run, how it
// finishes and what status a failure gives.
//
// The rows stand in the order the run has them from the PC down to the
// host. That one order drives --help (within each of its groups), the
// files the run checks, the stacking (from the host up) and the ending
// (from the PC down).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game_summary.h"
#include "host/host.h"
#include "host/status.h"
#include "host_table.h"
#include "options.h"
#include "record/reader.h"
#include "record/script.h"
#include "same_files.h"

namespace korvane::recording {
class Recorder;
class PacedReplay;
class ScriptedHost;
}  // namespace korvane::recording

namespace korvane::app {

struct Run;

// A row's part in one run, once it is stacked.
class Stage {
  public:
    virtual ~Stage() = default;
    // The host it puts over the one below, or null when it wraps nothing.
    virtual host::Host* host() { return nullptr; }
    // Just before the game runs (the display opened early).
    virtual void started() {}
    // Right after the game, the PC still on (the screenshot written, the
    // last page held): why it did not do so well, or empty.
    virtual std::string game_over() { return {}; }
    // Closing what it wrote: why it was not written in full, or empty.
    virtual std::string finish() { return {}; }
};

struct RunRow {
    std::string_view name;  // "trace"
    std::span<const OptionRow> options;
    // Its stage in `run`, around `below`; null when the run has none. When
    // it cannot be made, null with `error` set: the run is refused (64).
    std::unique_ptr<Stage> (*stage)(Run& run, host::Host& below, std::string& error) = nullptr;
    // The status a failure of its stage gives: 74 for an output not
    // written in full; 64 ends the run at once, the rest left unfinished.
    int failure = host::output_failed_status;
};

// The rows, from the PC down to the host.
std::span<const RunRow* const> run_rows();

// Where the game of a run is kept as it is played: the journal in the state
// directory (the executable), the page's memory (the page).
class GameKeeper {
  public:
    virtual ~GameKeeper() = default;
    // The recorder writes the game to the journal from now on; false, with
    // `error` set, when the run must not go on without it.
    virtual bool attach(recording::Recorder& recorder, bool continued, std::string& error) = 0;
    // What watches the run for the keeper, around `below` (its summary, the
    // page told of each new line), or null.
    virtual host::Host* watch(host::Host& below, const recording::Recorder& recorder) = 0;
    // After the run: the game kept as it ended, with its summary (null
    // when the run sums up nothing).
    virtual void end(recording::Recorder&, const SummaryWatch*) {}
    // Why the run ends when the game it continues does not replay to its end.
    virtual std::string falls_short() const = 0;
};

// One run: what the options and the program give it, and its stages.
struct Run {
    // The run of the host `o` chose from `table`.
    Run(Options o, std::span<const HostRow> table)
        : options(std::move(o)), host(*options.host), hosts(table) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    Options options;
    const HostRow& host;
    std::span<const HostRow> hosts;
    // The host's own input, as its row reads it (the headless host's script).
    std::optional<recording::Recording> input;
    // A recording shown at its pace (--replay, the page's link), and
    // whether a key on the screen ends it.
    std::optional<recording::Recording> replay;
    bool keys_end_replay = true;
    // The game this run continues (--resume, the page's kept game).
    std::optional<recording::Recording> resumed;
    GameKeeper* keeper = nullptr;
    // The run's game is summed up as it goes (the journal keeps the summary,
    // the page its results).
    bool sums_up = false;

    // As stacked: the host made from its row and each stage over it.
    MadeHost made;
    std::vector<std::pair<const RunRow*, std::unique_ptr<Stage>>> stages;
    host::Host* top = nullptr;
    // Finishing stopped at a stage whose failure ends the run at once.
    bool cut_short = false;
    // Parts some stages reach for.
    recording::Recorder* recorder = nullptr;
    SummaryWatch* summary = nullptr;
    recording::PacedReplay* paced = nullptr;
    recording::ScriptedHost* paced_script = nullptr;
};

// The files the run names, checked against each other: what it reads,
// then what it empties as it starts, then what it writes at the end, each
// in --help's order, then the shots its scripts take.
std::vector<NamedFile> run_files(const Run& run);
// Those that are emptied as the run starts.
std::vector<std::string> opened_at_start(const Run& run);

// Makes the host from its row and stacks the rows' stages over it, from the
// host up; the host the PC runs on, or null with `error` set (the run is
// refused with run.made.status: 64 unless the host's row says otherwise).
host::Host* stack(Run& run, std::string& error);
// Before the game runs.
void start(Run& run);
// Right after the game, the PC still on; `status` as the game ended.
int game_over(Run& run, int status);
// Finishes the stages from the PC down, then the host's own files; the
// status the run ends with.
int finish(Run& run, int status);

}  // namespace korvane::app
