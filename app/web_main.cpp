// The korvane program of the web page, the page's one place that wires the
// game, the emulated PC and the browser host together; its one host's row
// is here, beside it. The page passes its query string's options
// (?adapter=ega&no-mouse&mute&epoch=N&frozen-time) as the command line's
// --adapter=ega --no-mouse ...; ?record records the game (into the page's
// memory) as a script the headless host replays. When the page keeps the
// game's journal (its journal.js), the journal is written to its memory and
// the page keeps it in the browser's storage after each input: when the page
// kept one at the start (it was reloaded), the game is replayed headless at
// full speed and goes on from there. A page opened with a link to a game
// (PAGE#replay=...) replays that game at its pace instead, keeping no
// journal; the page's "Take over" keeps the part played so far as its
// journal and reloads, and "Skip to end" plays the rest at full speed. The
// game runs to its end, after which the final picture stays on the page,
// and the page's own game (not a link's) is summed up in a line the page
// keeps for its results.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "game_summary.h"
#include "headless/headless_host.h"
#include "host/forwarding.h"
#include "host/status.h"
#include "host_table.h"
#include "options.h"
#include "record/catch_up.h"
#include "record/paced_replay.h"
#include "record/recorder.h"
#include "script_input.h"
#include "session.h"
#include "web/web_host.h"

namespace korvane::app {
namespace {

MadeHost make_web(const Options& o, recording::ScriptResult*) {
    web::WebOptions w;
    w.mute = o.mute;
    w.frozen_time = o.frozen_time;
    w.mouse_mapping = o.mouse_mapping;
    if (o.epoch_given) w.epoch = o.epoch;
    return {web::make_web_host(w), {}, {}};
}

const OptionRow* const web_options[] = {&mute_option, &epoch_option, &frozen_time_option,
                                        &mouse_mapping_option};

// Where the page's journal is, in its memory, and the game of its link.
constexpr const char* journal_path = "/korvane.journal";
constexpr const char* link_path = "/korvane.link";

// The text page is on the canvas; nothing goes to the console.
const HostRow page_hosts[] = {
    {.name = "web",
     .wrappers = wraps::record,
     .options = web_options,
     .make = make_web,
     .echo = false},
};

int refused(const std::string& why) {
    const int status = usage_error(why);
    web::announce_end(status);
    return status;
}

// Tells the page whenever the journal has grown: after each call of the
// PC's that can write a line (input handed over, a calendar reading). A
// resumed game's journal is told at the first call, so that the page has
// the whole kept game (for "Share") before any new input.
class JournalKeeper final : public host::Forwarding {
  public:
    JournalKeeper(host::Host& inner, const recording::Recorder& recorder, std::string path,
                  bool resumed)
        : Forwarding(inner), recorder_(recorder), path_(std::move(path)) {
        if (!resumed) lines_ = 0;
    }

    bool poll(host::InputEvent& event) override {
        const bool got = Forwarding::poll(event);
        kept();
        return got;
    }
    void wait(int ms) override {
        Forwarding::wait(ms);
        kept();
    }
    std::int64_t seconds() override {
        const std::int64_t s = Forwarding::seconds();
        kept();
        return s;
    }

  private:
    void kept() {
        if (recorder_.journal_lines() == lines_) return;
        lines_ = recorder_.journal_lines();
        web::announce_journal(path_.c_str());
    }

    const recording::Recorder& recorder_;
    std::string path_;
    std::optional<std::uint64_t> lines_;  // as last told; none yet
};

// The text of the journal at `path`; empty when there is none.
std::string journal_text(const std::string& path) {
    std::string text;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        text.append(buffer, got);
    }
    std::fclose(in);
    return text;
}

// The kept game's replay, once it has run: it may have fallen short.
std::optional<recording::CatchUp> catch_up;

// The script of the kept game or of the page's link, as the page gave it,
// and its replay: at full speed for the kept game, at its pace for a link.
std::string kept;
std::optional<headless::HeadlessHost> replayed;
std::optional<recording::PacedReplay> paced;

// The page's own game, watched for the summary the page keeps at its end.
std::optional<SummaryWatch> watch;

// The kept game's or the link's script as parsed, and the Recorder that
// keeps the page's journal (or its ?record recording).
recording::ScriptResult resumed;
std::optional<recording::Recorder> recorder;

// The kept game's or the link's script (`name`) read and its settings taken
// into `o`; false (the page told why) when it cannot be replayed. This and
// the other replay_ functions run only when there is a game to replay: the
// build moves them, and what only they call, to korvane-replay.wasm, which
// the page fetches only then.
__attribute__((noinline)) bool replay_read(const char* name, Options& o) {
    resumed = recording::parse_script(kept, name, recording::ScriptSource::recording);
    if (!resumed.ok()) {
        refused(resumed.error);
        return false;
    }
    if (!take_settings(name, resumed, o)) {
        web::announce_end(host::usage_status);
        return false;
    }
    return true;
}

// The link's game, replayed at its pace on `screen`.
__attribute__((noinline)) host::Host* replay_paced(host::Host& screen, const Options& o) {
    replayed.emplace(scripted(resumed, o));
    return &paced.emplace(*replayed, screen, false);
}

// The kept game, caught up with at full speed before `live` goes on with it.
__attribute__((noinline)) host::Host* replay_caught_up(host::Host& live, const Options& o) {
    replayed.emplace(scripted(resumed, o));
    return &catch_up.emplace(*replayed, resumed, live, [](const recording::Continuation& at) {
        recorder->continue_from(at);
    });
}

// The part of the link's game played so far.
__attribute__((noinline)) const std::string& replay_played() {
    static std::string played;
    const recording::ScriptEvent* next = replayed->upcoming();
    played = recording::played_part(kept, next ? std::optional(next->offset) : std::nullopt);
    return played;
}

// The hosts the page's game runs on, wired as the options, the kept game
// and the page's link ask; null (the page told why) when the game cannot
// start, before anything of a link is shown. Nothing here waits, and the
// build leaves it out of ASYNCIFY's rewriting, which the page's download
// feels.
__attribute__((noinline)) host::Host* page_run_wired(Options& o) {
    // The game a reloaded page goes on with, or the link's.
    const int link = web::restore_link(link_path);
    const std::string journal = !link && web::restore_journal(journal_path) ? journal_path : "";
    kept = journal_text(link ? link_path : journal);
    if (link == 2) {
        refused(kept);  // why the page could not unpack it
        return nullptr;
    }
    const bool resuming = !kept.empty();
    if (resuming && !replay_read(link ? "the link" : "the kept game", o)) return nullptr;
    // The host and the machine stay after the end, so that the last picture
    // stays up and the page's hooks can still read it.
    static MadeHost made = o.host->make(o, nullptr);
    host::Host* top = made.host.get();
    if (link) {
        // A replay is no game to record; the page's keys do not end it.
        o.record.clear();
        return replay_paced(*top, o);
    }
    if (!o.record.empty() || !journal.empty()) {
        recording::RecordingSettings settings = recording_settings(o);
        if (resuming) settings.continued = kept;
        top = &recorder.emplace(*top, o.record, settings);  // writes each line as it comes
        if (!recorder->ready()) {
            refused(recorder->error());
            return nullptr;
        }
        if (!journal.empty() && !recorder->journal_to(journal, resuming)) {
            refused(recorder->journal_error());
            return nullptr;
        }
    }
    if (resuming) top = replay_caught_up(*top, o);
    static std::optional<JournalKeeper> keeper;
    if (!journal.empty()) top = &keeper.emplace(*top, *recorder, journal, resuming);
    return &watch.emplace(*top);
}

}  // namespace
}  // namespace korvane::app

// The page's controls for the replay of its link.
extern "C" {

// The part of the link's game played so far, for "Take over" to keep.
EMSCRIPTEN_KEEPALIVE const char* korvane_web_link_played() {
    return korvane::app::paced ? korvane::app::replay_played().c_str() : "";
}

// "Skip to end": the rest at full speed.
EMSCRIPTEN_KEEPALIVE void korvane_web_link_skip() {
    if (korvane::app::paced) korvane::app::paced->hurry();
}
}

int main(int argc, char** argv) {
    using namespace korvane;
    using namespace korvane::app;
    Options o = parse_options(argc, argv, page_hosts);
    if (!o.error.empty()) return refused(o.error);
    host::Host* top = page_run_wired(o);
    if (!top) return host::usage_status;
    const int status = run_game(*top, o);
    if (catch_up && catch_up->fell_short()) {
        return refused("the kept game's journal does not replay to its end");
    }
    // A game that reached the board, as the window keeps one.
    if (watch && watch->displayed()) web::announce_summary(watch->summary().line().c_str());
    web::announce_end(status, o.record.c_str());
    return status;
}
