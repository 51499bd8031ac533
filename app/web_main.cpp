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
#include <fcntl.h>
#include <unistd.h>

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
#include "page_host.h"
#include "record/catch_up.h"
#include "record/paced_replay.h"
#include "record/reader.h"
#include "record/recorder.h"
#include "run_table.h"
#include "script_input.h"
#include "session.h"
#include "web/web_host.h"

namespace korvane::app {
namespace {

MadeHost make_web(Run& run) {
    web::WebOptions w;
    w.mute = run.options.own.get<SoundSettings>().mute;
    const CalendarSettings calendar = run.options.own.get<CalendarSettings>();
    w.frozen_time = calendar.frozen;
    if (calendar.epoch_given) w.epoch = calendar.epoch;
    w.mouse_mapping = run.options.own.get<MouseSettings>().mapping;
    w.contrast = run.options.own.get<LookSettings>().contrast;
    return {web::make_web_host(w), {}, {}};
}

// Where the page's journal is, in its memory, and the game of its link.
constexpr const char* journal_path = "/korvane.journal";
constexpr const char* link_path = "/korvane.link";

const HostRow page_hosts[] = {page_host_row(make_web)};

int refused(const std::string& why) {
    const int status = usage_error(why);
    web::announce_end(status);
    return status;
}

// Tells the page whenever the journal has grown: after each call of the
// PC's that can write a line (input handed over, a calendar reading). A
// resumed game's journal is told at the first call, so that the page has
// the whole kept game (for "Share") before any new input. A new game's is
// told from its first input on: before, there is nothing to keep (what the
// calendar said while the board was built, written when the real clock ran
// a second ahead of the game's, comes with that input), and a page that
// keeps nothing fetches no replay's code.
class JournalKeeper final : public host::Forwarding {
  public:
    JournalKeeper(host::Host& inner, const recording::Recorder& recorder, std::string path,
                  bool resumed)
        : Forwarding(inner), recorder_(recorder), path_(std::move(path)), played_(resumed) {
        if (!resumed) lines_ = 0;
    }

    bool poll(host::InputEvent& event) override {
        const bool got = Forwarding::poll(event);
        if (got && event.kind != host::InputEvent::Kind::end) played_ = true;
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
        if (!played_ || recorder_.journal_lines() == lines_) return;
        lines_ = recorder_.journal_lines();
        web::announce_journal(path_.c_str());
    }

    const recording::Recorder& recorder_;
    std::string path_;
    std::optional<std::uint64_t> lines_;  // as last told; none yet
    bool played_;                         // input handed over (or a game resumed)
};

// The page's game kept in its memory, for the page to keep in the browser.
class PageJournal final : public GameKeeper {
  public:
    explicit PageJournal(bool resumed) : resumed_(resumed) {}

    bool attach(recording::Recorder& recorder, bool continued, std::string& error) override {
        if (recorder.journal_to(journal_path, continued)) return true;
        error = recorder.journal_error();
        return false;
    }
    host::Host* watch(host::Host& below, const recording::Recorder& recorder) override {
        return &keeper_.emplace(below, recorder, journal_path, resumed_);
    }
    std::string falls_short() const override {
        return "the kept game's journal does not replay to its end";
    }

  private:
    bool resumed_;
    std::optional<JournalKeeper> keeper_;
};

// The page's run: its options, the kept game or link it goes on with, and
// what is stacked; it stays after the end, so that the last picture stays
// up and the page's hooks can still read it.
std::optional<Run> run;
std::optional<PageJournal> page_journal;

// The kept game, or the link's game (`link`: 1, or 2 for the reason the
// page could not unpack it), read, its settings taken into the run's
// options and kept for the run; false (the page told why) when it cannot be
// replayed. This and the other replay_ functions run only when there is a
// game to replay: the build moves them, and what only they call (the
// reading of recordings and the replay's stages among it), to
// korvane-replay.wasm, which the page fetches only then.
__attribute__((noinline)) bool replay_read(int link) {
    recording::Recording kept =
        link ? recording::read_file(link_path, recording::Reading::recording, "the link")
             : recording::read_file(journal_path, recording::Reading::journal, "the kept game");
    if (link == 2) {
        refused(kept.text);  // why the page could not unpack it
        return false;
    }
    // The game goes on after its last input, as the window's does: a cut
    // last line was dropped, and so are the wait and real lines of an input
    // never kept, which the continued journal would contradict.
    if (!link) {
        kept.text = recording::played_part(kept.text, std::nullopt);
        if (std::FILE* whole = std::fopen(journal_path, "wb")) {
            std::fwrite(kept.text.data(), 1, kept.text.size(), whole);
            std::fclose(whole);
        }
    }
    // An empty journal is no game to go on with.
    if (kept.text.empty()) return true;
    if (!kept.ok()) {
        refused(kept.script.error);
        return false;
    }
    if (!take_settings(kept.name, kept.script, run->options)) {
        web::announce_end(host::usage_status);
        return false;
    }
    (link ? run->replay : run->resumed) = std::move(kept);
    return true;
}

// The part of the link's game played so far.
__attribute__((noinline)) const std::string& replay_played() {
    static std::string played;
    const recording::ScriptEvent* next = run->paced_script->upcoming();
    played = recording::played_part(run->replay->text,
                                    next ? std::optional(next->offset) : std::nullopt);
    return played;
}

// The hosts the page's game runs on, wired as the options, the kept game
// and the page's link ask; null (the page told why) when the game cannot
// start, before anything of a link is shown. Nothing here waits, and the
// build leaves it out of ASYNCIFY's rewriting, which the page's download
// feels.
// Whether the page's memory holds a file at `path`.
bool is_there(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return false;
    close(fd);
    return true;
}

__attribute__((noinline)) host::Host* page_run_wired(Options given) {
    // The game a reloaded page goes on with (kept in its memory only when
    // there is one), or the link's.
    const int link = web::restore_link(link_path);
    const bool journal = !link && web::restore_journal(journal_path);
    run.emplace(std::move(given), page_hosts);
    if ((link || (journal && is_there(journal_path))) && !replay_read(link)) {
        return nullptr;
    }
    if (link) {
        // A replay is no game to record; the page's keys do not end it.
        run->options.record.clear();
        run->keys_end_replay = false;
    } else {
        // The page's own game is summed up at its end, for its results.
        run->sums_up = true;
        if (journal) run->keeper = &page_journal.emplace(run->resumed.has_value());
    }
    std::string error;
    host::Host* top = stack(*run, error);
    if (!top) refused(error);
    return top;
}

}  // namespace
}  // namespace korvane::app

// The page's controls for the replay of its link.
extern "C" {

// The part of the link's game played so far, for "Take over" to keep.
EMSCRIPTEN_KEEPALIVE const char* korvane_web_link_played() {
    using korvane::app::run;
    return run && run->paced ? korvane::app::replay_played().c_str() : "";
}

// "Skip to end": the rest at full speed.
EMSCRIPTEN_KEEPALIVE void korvane_web_link_skip() {
    if (korvane::app::run && korvane::app::run->paced) korvane::app::run->paced->hurry();
}
}

int main(int argc, char** argv) {
    using namespace korvane;
    using namespace korvane::app;
    Options o = parse_options(argc, argv, page_hosts);
    if (!o.error.empty()) return refused(o.error);
    host::Host* top = page_run_wired(std::move(o));
    if (!top) return host::usage_status;
    start(*run);
    int status = game_over(*run, run_game(*top, run->options));
    status = finish(*run, status);
    if (run->cut_short) {
        web::announce_end(status);
        return status;
    }
    // A game that reached the board, as the window keeps one.
    if (run->summary && run->summary->displayed()) {
        web::announce_summary(run->summary->summary().line().c_str());
    }
    web::announce_end(status, run->options.record.c_str());
    return status;
}
