// The korvane executable, the one place that wires the game, the emulated PC
// and a host together: reads the options, makes the host they name from its
// row of the host table (or the one it runs on instead), wraps it as the
// run's rows ask (run_table.h), powers the PC on over it and runs the game
// on it. What is its own: the journal in the state directory, which keeps
// the game as it is played, and the kept games it lists.
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "config_file.h"
#include "control/startup.h"
#include "game_summary.h"
#include "games_listing.h"
#include "host/status.h"
#include "host_table.h"
#include "journal.h"
#include "journal_store.h"
#include "options.h"
#include "platform/process.h"
#include "record/recorder.h"
#include "results.h"
#include "run_table.h"
#include "same_files.h"
#include "script_input.h"
#include "session.h"
#include "terminal_row.h"
#include "writable.h"

namespace korvane::app {
namespace {

// The journal of a game in the window or the terminal, as the options ask,
// and the unfinished game --resume continues: the keeper of the run's game.
class JournalPlan final : public GameKeeper {
  public:
    std::optional<GameJournal> journal;
    std::optional<UnfinishedGame> resumed;

    bool attach(recording::Recorder& recorder, bool continued, std::string&) override {
        // Without it the game plays on, and the reason is said.
        if (!journal->attach(recorder, continued)) say_unsaid();
        return true;
    }
    host::Host* watch(host::Host&, const recording::Recorder&) override { return nullptr; }
    void end(recording::Recorder& recorder, const SummaryWatch* watch) override {
        journal->end(recorder, watch->summary(), watch->ended_by_host(), watch->displayed());
    }
    std::string falls_short() const override {
        return "the unfinished game's journal does not replay to its end; it is left as it was";
    }

    // What went wrong with the journal and is not said yet.
    void say_unsaid() {
        if (!journal) return;
        const std::string warning = journal->unsaid_warning();
        if (!warning.empty()) say(warning);
    }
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

// The host `o` names, wrapped as the run's rows ask.
int run_on(Options given, std::span<const HostRow> hosts) {
    Run run(std::move(given), hosts);
    Options& o = run.options;
    JournalPlan plan;
    if (run.host.wrappers & wraps::journal) {
        if (const std::optional<int> refused = plan_journal(o, plan)) return *refused;
        if (plan.journal) {
            run.keeper = &plan;
            run.sums_up = true;
        }
        if (plan.resumed)
            run.resumed = recording::Recording{"the unfinished game", plan.resumed->text,
                                               std::move(plan.resumed->script)};
    }
    // What --replay shows is a recording: it holds no shots, nor text.
    if (!o.replay.empty() &&
        !load_script_into(o.replay, recording::Reading::recording, o, run.replay.emplace())) {
        return host::usage_status;
    }
    if (run.host.read_input && !run.host.read_input(run)) return host::usage_status;
    if (const std::string clash = same_file(run_files(run)); !clash.empty()) {
        return usage_error(clash);
    }
    if (const std::string refused = first_unwritable(opened_at_start(run)); !refused.empty()) {
        return usage_error(refused);
    }

    std::string error;
    host::Host* top = stack(run, error);
    if (!top) {
        say(error);
        return run.made.status;
    }
    start(run);
    int status = run_game(*top, o);
    // On a terminal the shell's prompt would follow the game's last text on
    // its line; piped or written to a file, the output stays the game's own.
    if (pc::echo_line_open() && platform::output_is_terminal()) {
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    status = game_over(run, status);
    pc::power_off();
    status = finish(run, status);
    if (run.cut_short) return status;
    // Said once the host has let go of the terminal.
    run.made.host.reset();
    plan.say_unsaid();
    return status;
}

}  // namespace
}  // namespace korvane::app

int main(int argc, char** argv) {
    using namespace korvane::app;
    korvane::platform::prepare_process();
    const std::span<const HostRow> hosts = native_hosts();
    Options o = parse_options(argc, argv, hosts);
    if (o.help) {
        std::fputs((options_help(hosts) + std::string(terminal_absence())).c_str(), stdout);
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
    return run_on(std::move(o), hosts);
}
