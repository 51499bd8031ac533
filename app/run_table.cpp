// The run's rows, each beside the stage it puts in the run, and the ordered
// array of them; the run's files, stacking and ending as the rows say.
#include "run_table.h"

#include <algorithm>
#include <optional>
#include <set>

#include "headless/headless_host.h"
#include "host/held_display.h"
#include "host/trace_file.h"
#include "record/catch_up.h"
#include "record/paced_replay.h"
#include "record/png.h"
#include "record/recorder.h"
#include "script_input.h"
#include "session.h"

namespace korvane::app {

Run::~Run() {
    // From the PC down, as they were stacked over one another.
    while (!stages.empty()) stages.pop_back();
}

namespace {

// The page's one host takes none of the trace, the screenshot and the held
// display: its build leaves their stages out of the page's download.
#ifdef __EMSCRIPTEN__
#define native_only(stage) nullptr
#else
#define native_only(stage) stage
#endif

// The PC's options, and the host it is shown on.

bool set_adapter(Options& o, std::string_view v) {
    o.adapter_given = true;
    const std::optional<pc::Adapter> adapter = pc::adapter_named(v);
    if (!adapter) return false;
    o.adapter = *adapter;
    return true;
}

// --host takes a name of the host table's, which parsing looks up; its
// --help value lists them.
const OptionRow pc_options[] = {
    {"--host", "", "where the PC is shown (default sdl, a window)", nullptr},
    {"--adapter", "vga|ega|herc|none", "the graphics adapter found (default vga)", set_adapter},
    {"--no-mouse", "", "no mouse driver",
     [](Options& o, std::string_view) {
         o.mouse = false;
         o.mouse_given = true;
         return true;
     }},
};
const RunRow pc_row = {.name = "pc", .options = pc_options};

// The summary of the run's game (the journal keeps it, the page its
// results): outermost, it sees all the PC does.

class SummaryStage final : public Stage {
  public:
    explicit SummaryStage(Run& run, host::Host& below) : watch_(below) { run.summary = &watch_; }
    host::Host* host() override { return &watch_; }

  private:
    SummaryWatch watch_;
};

std::unique_ptr<Stage> summary_stage(Run& run, host::Host& below, std::string&) {
    if (!run.sums_up) return nullptr;
    return std::make_unique<SummaryStage>(run, below);
}
const RunRow summary_row = {.name = "summary", .options = {}, .stage = summary_stage};

// What else watches the run for the keeper of its game (the page told of
// each new line of the journal).

class KeeperStage final : public Stage {
  public:
    explicit KeeperStage(host::Host* watch) : watch_(watch) {}
    host::Host* host() override { return watch_; }

  private:
    host::Host* watch_;
};

std::unique_ptr<Stage> keeper_stage(Run& run, host::Host& below, std::string&) {
    if (!run.keeper || !run.recorder) return nullptr;
    return std::make_unique<KeeperStage>(run.keeper->watch(below, *run.recorder));
}
const RunRow keeper_row = {.name = "keeper", .options = {}, .stage = keeper_stage};

// The game continued (--resume, the page's kept game): its journal replayed
// headless at full speed, then handed over to the live host.

// (Its making and all it does are a replay's, which the page's build keeps
// apart: see replay_functions in CMakeLists.txt.)
class CatchUpStage final : public Stage {
  public:
    __attribute__((noinline)) CatchUpStage(Run& run, host::Host& below)
        : keeper_(*run.keeper),
          journal_(scripted(run.resumed->script, run.options)),
          catch_up_(journal_, run.resumed->script, below,
                    [recorder = run.recorder](const recording::Continuation& at) {
                        recorder->continue_from(at);
                    }) {}
    host::Host* host() override { return &catch_up_; }
    std::string finish() override {
        return catch_up_.fell_short() ? keeper_.falls_short() : std::string();
    }

  private:
    GameKeeper& keeper_;
    headless::HeadlessHost journal_;
    recording::CatchUp catch_up_;
};

std::unique_ptr<Stage> catch_up_stage(Run& run, host::Host& below, std::string&) {
    if (!run.resumed || !run.keeper || !run.recorder) return nullptr;
    return std::make_unique<CatchUpStage>(run, below);
}
const RunRow catch_up_row = {
    .name = "catch-up", .options = {}, .stage = catch_up_stage, .failure = host::usage_status};

// The recorder (--record), which also writes the game's journal, and the
// journal's options.

const OptionRow recorder_options[] = {
    {"--record", "FILE", "record the game as a script the headless host replays",
     set_file<&Options::record>, wraps::record, FileRole::opened_at_start,
     file_in<&Options::record>},
    {"--resume", "", "continue the last unfinished game", set_flag<&Options::resume>,
     wraps::journal},
    {"--games", "", "list the kept games", set_flag<&Options::games>, wraps::journal},
    {"--results", "", "the games won, lost and tied at each level",
     [](Options& o, std::string_view) {
         o.results = "text";
         return true;
     },
     wraps::journal},
    {"--results", "json", "the same as JSON",
     [](Options& o, std::string_view v) {
         o.results = v;
         return v == "json";
     },
     wraps::journal},
    {"--no-journal", "", "keep no journal of this game", set_flag<&Options::no_journal>,
     wraps::journal},
    {"--no-config", "", "leave the choices in korvane.conf aside", set_flag<&Options::no_config>,
     wraps::journal},
};

class RecorderStage final : public Stage {
  public:
    RecorderStage(Run& run, host::Host& below, const recording::RecordingSettings& settings)
        : run_(run), recorder_(below, run.options.record, settings) {}
    recording::Recorder& recorder() { return recorder_; }
    host::Host* host() override { return &recorder_; }
    std::string finish() override {
        if (run_.keeper) run_.keeper->end(recorder_, run_.summary);
        return recorder_.finish() ? std::string() : recorder_.error();
    }

  private:
    Run& run_;
    recording::Recorder recorder_;
};

std::unique_ptr<Stage> recorder_stage(Run& run, host::Host& below, std::string& error) {
    if (run.options.record.empty() && !run.keeper) return nullptr;
    recording::RecordingSettings settings = recording_settings(run.options);
    if (run.resumed) settings.continued = run.resumed->text;
    auto stage = std::make_unique<RecorderStage>(run, below, settings);
    recording::Recorder& recorder = stage->recorder();
    if (!recorder.ready()) {
        error = recorder.error();
        return nullptr;
    }
    if (run.keeper && !run.keeper->attach(recorder, run.resumed.has_value(), error)) {
        return nullptr;
    }
    run.recorder = &recorder;
    return stage;
}
const RunRow recorder_row = {
    .name = "recorder", .options = recorder_options, .stage = recorder_stage};

// A recording shown at its pace (--replay, the page's link).

const OptionRow replay_options[] = {
    {"--replay", "FILE|N", "show a recording (or kept game N) at its pace; a key ends it",
     set_file<&Options::replay>, wraps::replay, FileRole::input, file_in<&Options::replay>},
};

// (Its making and all it does are a replay's, as the catch-up's are.)
class ReplayStage final : public Stage {
  public:
    __attribute__((noinline)) ReplayStage(Run& run, host::Host& below)
        : replayed_(scripted(std::move(run.replay->script), run.options)),
          paced_(replayed_, below, run.keys_end_replay, [&run] {
              const std::string line = "the recording ends here, the game waiting: " +
                                       std::string(run.host.replay_ending);
              if (run.made.notice) {
                  run.made.notice(said(line));
              } else {
                  say(line);
              }
          }) {
        run.paced = &paced_;
        run.paced_script = &replayed_;
    }
    host::Host* host() override { return &paced_; }
    std::string finish() override { return replayed_.finish() ? std::string() : replayed_.error(); }

  private:
    headless::HeadlessHost replayed_;
    recording::PacedReplay paced_;
};

std::unique_ptr<Stage> paced_replay_stage(Run& run, host::Host& below, std::string&) {
    if (!run.replay) return nullptr;
    return std::make_unique<ReplayStage>(run, below);
}
const RunRow replay_row = {
    .name = "paced replay", .options = replay_options, .stage = paced_replay_stage};

// The trace (--trace), unless the host writes it itself.

const OptionRow trace_options[] = {
    {"--trace", "FILE", "one line per event of the run, with its time", set_file<&Options::trace>,
     wraps::trace, FileRole::opened_at_start, file_in<&Options::trace>},
};

#ifndef __EMSCRIPTEN__
class TraceStage final : public Stage {
  public:
    TraceStage(host::Host& below, const std::string& path) : trace_(below, path) {}
    host::TraceFile& trace() { return trace_; }
    host::Host* host() override { return &trace_; }
    std::string finish() override { return trace_.finish() ? std::string() : trace_.error(); }

  private:
    host::TraceFile trace_;
};

std::unique_ptr<Stage> trace_stage(Run& run, host::Host& below, std::string& error) {
    if (run.options.trace.empty() || run.host.traces) return nullptr;
    auto stage = std::make_unique<TraceStage>(below, run.options.trace);
    if (!stage->trace().ready()) {
        error = stage->trace().error();
        return nullptr;
    }
    return stage;
}
#endif

const RunRow trace_row = {
    .name = "trace", .options = trace_options, .stage = native_only(trace_stage)};

// The screen written as PNG when the game has ended (--screenshot).

const OptionRow screenshot_options[] = {
    {"--screenshot", "FILE", "write the screen as PNG at exit", set_file<&Options::screenshot>,
     wraps::screenshot, FileRole::written_at_end, file_in<&Options::screenshot>},
};

#ifndef __EMSCRIPTEN__
class ScreenshotStage final : public Stage {
  public:
    explicit ScreenshotStage(std::string path) : path_(std::move(path)) {}
    std::string game_over() override {
        std::string error;
        recording::write_png(path_, host::Picture::of(pc::current_screen()), error);
        return error;
    }

  private:
    std::string path_;
};

std::unique_ptr<Stage> screenshot_stage(Run& run, host::Host&, std::string&) {
    if (run.options.screenshot.empty()) return nullptr;
    return std::make_unique<ScreenshotStage>(run.options.screenshot);
}
#endif

const RunRow screenshot_row = {
    .name = "screenshot", .options = screenshot_options, .stage = native_only(screenshot_stage)};

// The display held open before and after the program (--text-in-window).

const OptionRow held_display_options[] = {
    {"--text-in-window", "", "the text pages in the window too, the last one held",
     set_flag<&Options::text_in_window>, wraps::held_display},
};

#ifndef __EMSCRIPTEN__
class HeldDisplayStage final : public Stage {
  public:
    explicit HeldDisplayStage(host::Host& below) : held_(below) {}
    host::Host* host() override { return &held_; }
    void started() override { held_.open_now(); }
    std::string game_over() override {
        held_.hold();
        return {};
    }

  private:
    host::HeldDisplay held_;
};

std::unique_ptr<Stage> held_display_stage(Run& run, host::Host& below, std::string&) {
    if (!run.options.text_in_window) return nullptr;
    return std::make_unique<HeldDisplayStage>(below);
}
#endif

const RunRow held_display_row = {.name = "held display",
                                 .options = held_display_options,
                                 .stage = native_only(held_display_stage)};

// The program's own.

const OptionRow program_options[] = {
    {"--help", "", "this text", set_flag<&Options::help>},
    {"--version", "", "the game's version", set_flag<&Options::version>},
};
const RunRow program_row = {.name = "program", .options = program_options};

// From the PC down to the host.
const RunRow* const rows[] = {
    &pc_row,     &summary_row, &keeper_row,     &catch_up_row,     &recorder_row,
    &replay_row, &trace_row,   &screenshot_row, &held_display_row, &program_row,
};

// What the run reads first, then what it empties as it starts, then what
// it writes at the end.
int role_rank(FileRole role) {
    switch (role) {
        case FileRole::input:
            return 0;
        case FileRole::opened_at_start:
            return 1;
        default:
            return 2;
    }
}

// Whether `host` takes `option`: one of its own, or a row's of a wrapper it
// takes (or of every host).
bool takes(const HostRow& host, const OptionRow& option) {
    const auto& own = host.options;
    if (std::find(own.begin(), own.end(), &option) != own.end()) return true;
    for (const RunRow* row : rows) {
        for (const OptionRow& o : row->options) {
            if (&o == &option) return o.wrapper == 0 || (host.wrappers & o.wrapper) != 0;
        }
    }
    return false;
}

// The files the chosen host's options name, in --help's order.
std::vector<std::pair<const OptionRow*, std::string>> named_files(const Run& run) {
    std::vector<std::pair<const OptionRow*, std::string>> files;
    for (const OptionRow* option : help_order(run.hosts)) {
        if (option->role == FileRole::none || !option->file || !takes(run.host, *option)) continue;
        if (const std::string_view path = option->file(run.options); !path.empty()) {
            files.emplace_back(option, std::string(path));
        }
    }
    return files;
}

}  // namespace

std::span<const RunRow* const> run_rows() {
    return rows;
}

std::vector<NamedFile> run_files(const Run& run) {
    const auto named = named_files(run);
    std::vector<NamedFile> files;
    for (int rank = 0; rank <= 2; ++rank) {
        for (const auto& [option, path] : named) {
            if (role_rank(option->role) == rank) files.push_back({std::string(option->name), path});
        }
    }
    // The shots of the scripts it reads, each file once.
    for (const auto& [read, option] :
         {std::pair{&run.input, "--script"}, {&run.replay, "--replay"}}) {
        if (!*read) continue;
        std::set<std::string> shots;
        for (const recording::ScriptEvent& e : (*read)->script.events) {
            if (e.kind == recording::ScriptEvent::Kind::shot && shots.insert(e.file).second) {
                files.push_back({std::string("a shot of ") + option, e.file});
            }
        }
    }
    return files;
}

std::vector<std::string> opened_at_start(const Run& run) {
    std::vector<std::string> paths;
    for (const auto& [option, path] : named_files(run)) {
        if (option->role == FileRole::opened_at_start) paths.push_back(path);
    }
    return paths;
}

host::Host* stack(Run& run, std::string& error) {
    run.made = run.host.make(run);
    if (!run.made.host) {
        error = run.made.error;
        return nullptr;
    }
    host::Host* top = run.made.host.get();
    for (auto row = rows + std::size(rows); row != rows; --row) {
        const RunRow& r = **(row - 1);
        if (!r.stage) continue;
        std::unique_ptr<Stage> stage = r.stage(run, *top, error);
        if (!error.empty()) {
            run.made.status = host::usage_status;
            return nullptr;
        }
        if (!stage) continue;
        if (host::Host* over = stage->host()) top = over;
        run.stages.emplace_back(&r, std::move(stage));
    }
    run.top = top;
    return top;
}

void start(Run& run) {
    for (const auto& [row, stage] : run.stages) stage->started();
}

int game_over(Run& run, int status) {
    for (auto it = run.stages.rbegin(); it != run.stages.rend(); ++it) {
        if (const std::string error = it->second->game_over(); !error.empty()) {
            say(error);
            status = it->first->failure;
        }
    }
    return status;
}

int finish(Run& run, int status) {
    for (auto it = run.stages.rbegin(); it != run.stages.rend(); ++it) {
        const std::string error = it->second->finish();
        if (error.empty()) continue;
        say(error);
        status = it->first->failure;
        if (status == host::usage_status) {
            run.cut_short = true;
            return status;
        }
    }
    if (run.made.finish) {
        std::string error;
        if (!run.made.finish(error)) {
            say(error);
            status = host::output_failed_status;
        }
    }
    return status;
}

}  // namespace korvane::app
