// The korvane executable, the one place that wires the game, the emulated PC
// and a host together: reads the options, makes the host they name from its
// row of the host table (or the one it runs on instead), wraps it as they
// ask (a trace, a replay, a recording, the game's journal, the display held
// open), powers the PC on over it and runs the game on it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config_file.h"
#include "control/startup.h"
#include "game_summary.h"
#include "games_listing.h"
#include "headless/headless_host.h"
#include "host/held_display.h"
#include "host/status.h"
#include "host/trace_file.h"
#include "host_table.h"
#include "journal.h"
#include "journal_store.h"
#include "options.h"
#include "record/catch_up.h"
#include "record/paced_replay.h"
#include "record/png.h"
#include "record/recorder.h"
#include "results.h"
#include "same_files.h"
#include "script_input.h"
#include "session.h"
#include "writable.h"

namespace korvane::app {
namespace {

// A closed standard descriptor would be taken by the next file opened (the
// trace, the connection to the X server), and the console output, meant for
// the terminal, would land in it: each one closed is opened on /dev/null.
void open_closed_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one, those below being open.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened > fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// A write to a pipe whose reader has gone, or past the size a file may have,
// fails with its error instead of ending the program unannounced: the file
// it was for is then said to be cut short, with status 74.
void fail_writes_instead_of_signals() {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

// A file of the run's output (the trace, a recording, the screenshot) that
// was not written in full is an error of its own, whatever the game did.
int written(int status, bool in_full, const std::string& error) {
    if (in_full) return status;
    say(error);
    return host::output_failed_status;
}

// The files the run reads and writes, as the options and the script name them.
std::vector<NamedFile> files_of(const Options& o, const recording::ScriptResult& script) {
    std::vector<NamedFile> files;
    const std::string input = !o.script.empty() ? "--script" : "--replay";
    const std::string& input_path = !o.script.empty() ? o.script : o.replay;
    if (!input_path.empty()) files.push_back({input, input_path});
    for (const auto& [what, path] : {std::pair{"--trace", &o.trace},
                                     {"--record", &o.record},
                                     {"--screenshot", &o.screenshot},
                                     {"--term-log", &o.term_log}}) {
        if (!path->empty()) files.push_back({what, *path});
    }
    std::set<std::string> shots;
    for (const recording::ScriptEvent& e : script.events) {
        if (e.kind == recording::ScriptEvent::Kind::shot && shots.insert(e.file).second) {
            files.push_back({"a shot of " + input, e.file});
        }
    }
    return files;
}

// The outputs opened, and so emptied, as the run starts (the screenshot and
// the shots replace their files only once written).
std::vector<std::string> opened_at_start(const Options& o) {
    std::vector<std::string> paths;
    for (const std::string* path : {&o.trace, &o.record, &o.term_log}) {
        if (!path->empty()) paths.push_back(*path);
    }
    return paths;
}

// Runs the game on `top` and writes the screen at exit when asked to.
int run(host::Host& top, const Options& o) {
    int status = run_game(top, o);
    // On a terminal the shell's prompt would follow the game's last text on
    // its line; piped or written to a file, the output stays the game's own.
    if (pc::echo_line_open() && isatty(STDOUT_FILENO)) {
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (!o.screenshot.empty()) {
        std::string error;
        const bool in_full =
            recording::write_png(o.screenshot, host::Picture::of(pc::current_screen()), error);
        status = written(status, in_full, error);
    }
    pc::power_off();
    return status;
}

// The journal of a game in the window or the terminal, as the options ask,
// and the unfinished game --resume continues.
struct JournalPlan {
    std::optional<GameJournal> journal;
    std::optional<UnfinishedGame> resumed;
};

// Makes the plan, before the host takes the terminal, and takes the settings
// of the game resumed into `o` (--replay=N into the kept game's file); a
// status to end with when that is refused.
std::optional<int> plan_journal(Options& o, JournalPlan& plan) {
    const std::string dir = state_directory();
    if (!o.replay.empty()) {
        if (o.resume) return usage_error("--resume and --replay go one at a time");
        // A number names a kept game (./3 is the file).
        if (o.replay.find_first_not_of("0123456789") == std::string::npos) {
            const std::optional<std::string> kept = kept_game_path(dir, o.replay);
            if (!kept) {
                return usage_error("no kept game " + o.replay + " (korvane --games lists them)");
            }
            o.replay = *kept;
        }
        return std::nullopt;  // a replay is no game to keep
    }
    if (o.resume) {
        if (o.no_journal) {
            return usage_error("--resume goes on with the game's journal: not with --no-journal");
        }
        std::string error;
        std::vector<std::string> passed_over;
        plan.resumed = plan.journal.emplace(dir).take_over_last(passed_over, error);
        for (const std::string& why : passed_over) say(why);
        if (!plan.resumed) return usage_error(error);
        if (!take_settings("the unfinished game", plan.resumed->script, o)) {
            return host::usage_status;
        }
        return std::nullopt;
    }
    if (o.no_journal) return std::nullopt;
    std::vector<std::string> passed_over;
    const std::optional<std::string> date = unfinished_game_date(dir, passed_over);
    for (const std::string& why : passed_over) say(why);
    if (date) say("the unfinished game of " + *date + " is kept; korvane --resume continues it");
    if (!plan.journal.emplace(dir).start(std::time(nullptr))) {
        say(plan.journal->unsaid_warning());
    }
    return std::nullopt;
}

// What went wrong with the journal and is not said yet.
void say_unsaid(JournalPlan& plan) {
    if (!plan.journal) return;
    const std::string warning = plan.journal->unsaid_warning();
    if (!warning.empty()) say(warning);
}

// The host `o` names, wrapped as the options ask.
int run_on(const HostRow& row, Options o) {
    JournalPlan plan;
    if (row.wrappers & wraps::journal) {
        if (const std::optional<int> refused = plan_journal(o, plan)) return *refused;
    }
    recording::ScriptResult script;
    const std::string& input = !o.script.empty() ? o.script : o.replay;
    // What --replay shows is a recording: it holds no shots, nor text.
    const auto source =
        !o.script.empty() ? recording::ScriptSource::own : recording::ScriptSource::recording;
    if (!input.empty() && !load_script_into(input, source, o, script)) return host::usage_status;
    if (const std::string clash = same_file(files_of(o, script)); !clash.empty()) {
        return usage_error(clash);
    }
    if (const std::string refused = first_unwritable(opened_at_start(o)); !refused.empty()) {
        return usage_error(refused);
    }

    MadeHost made = row.make(o, &script);
    if (!made.host) {
        say(made.error);
        return made.status;
    }
    host::Host* top = made.host.get();
    std::optional<host::HeldDisplay> held;
    if (o.text_in_window) top = &held.emplace(*top);
    std::optional<host::TraceFile> trace;
    if (!o.trace.empty() && !row.traces) {
        top = &trace.emplace(*top, o.trace);
        if (!trace->ready()) return usage_error(trace->error());
    }
    std::optional<headless::HeadlessHost> replayed;
    std::optional<recording::PacedReplay> replay;
    if (!o.replay.empty()) {
        replayed.emplace(scripted(std::move(script), o));
        top = &replay.emplace(*replayed, *top);
    }
    std::optional<recording::Recorder> recorder;
    if (!o.record.empty() || plan.journal) {
        recording::RecordingSettings settings = recording_settings(o);
        if (plan.resumed) settings.continued = plan.resumed->text;
        top = &recorder.emplace(*top, o.record, settings);
        if (!recorder->ready()) return usage_error(recorder->error());
        if (plan.journal && !plan.journal->attach(*recorder, plan.resumed.has_value())) {
            say_unsaid(plan);
        }
    }
    // The unfinished game replayed headless, then handed over.
    std::optional<headless::HeadlessHost> journal;
    std::optional<recording::CatchUp> catch_up;
    if (plan.resumed) {
        journal.emplace(scripted(plan.resumed->script, o));
        top = &catch_up.emplace(
            *journal, plan.resumed->script, *top,
            [&](const recording::Continuation& at) { recorder->continue_from(at); });
    }
    std::optional<SummaryWatch> watch;
    if (plan.journal) top = &watch.emplace(*top);

    if (held) held->open_now();
    int status = run(*top, o);
    if (held) held->hold();
    if (catch_up && catch_up->fell_short()) {
        return usage_error("the unfinished game's journal does not replay to its end; " +
                           std::string("it is left as it was"));
    }
    if (plan.journal) {
        plan.journal->end(*recorder, watch->summary(), watch->ended_by_host(), watch->displayed());
    }
    if (recorder) status = written(status, recorder->finish(), recorder->error());
    if (replayed) status = written(status, replayed->finish(), replayed->error());
    if (trace) status = written(status, trace->finish(), trace->error());
    if (made.finish) {
        std::string error;
        const bool in_full = made.finish(error);
        status = written(status, in_full, error);
    }
    // Said once the host has let go of the terminal.
    made.host.reset();
    say_unsaid(plan);
    return status;
}

}  // namespace
}  // namespace korvane::app

int main(int argc, char** argv) {
    using namespace korvane::app;
    open_closed_standard_descriptors();
    fail_writes_instead_of_signals();
    const std::span<const HostRow> hosts = native_hosts();
    Options o = parse_options(argc, argv, hosts);
    if (o.help) {
        std::fputs(options_help(hosts).c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("KORVANE %s\n", korvane::version);
        return 0;
    }
    if (!o.error.empty()) return usage_error(o.error + " (try --help)");
    if (o.games || !o.results.empty()) {
        // Games that cannot be read are not "no games".
        const std::string unread = unreadable_directory(state_directory());
        if (!unread.empty()) {
            say(unread);
            return korvane::host::output_failed_status;
        }
    }
    if (o.games) {
        std::vector<std::string> passed_over;
        std::fputs(games_listing(state_directory(), passed_over).c_str(), stdout);
        for (const std::string& why : passed_over) say(why);
        return 0;
    }
    if (!o.results.empty()) {
        const std::vector<LevelResults> levels = results_of(finished_games(state_directory()));
        std::fputs((o.results == "json" ? results_json(levels) : results_text(levels)).c_str(),
                   stdout);
        return 0;
    }
    // The player's choices, for the hosts a player plays on: refused as a
    // bad option is, before anything starts.
    if (!o.no_config && (o.host->wrappers & wraps::journal) != 0) {
        const ConfigFile config = read_config(config_path(), hosts, o);
        if (!config.error.empty()) return usage_error(config.error);
        o = with_config(argc, argv, hosts, config, o);
    }
    if (!o.host_given && o.host->instead) {
        const std::string_view other = o.host->instead(o);
        if (!other.empty()) o.host = find_host(hosts, other);
    }
    return run_on(*o.host, o);
}
