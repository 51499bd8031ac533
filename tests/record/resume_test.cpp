// A game cut short and continued from its journal goes on exactly: the
// resumed run gives the PC the very answers a replay of the whole journal
// gives, and shows what the run cut short showed, from where the journal
// ends, before it goes on with new input. The windows are simulated, their
// real clocks and calendars moving as real ones do; the resumed run's
// calendar is a day on and ticks a second during the resume.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "host/picture.h"
#include "machine/machine.h"
#include "record/catch_up.h"
#include "record/recorder.h"
#include "record/script.h"
#include "tests/support/answer_log.h"
#include "tests/support/simulated_window.h"

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

int game() {
    return korvane::main();
}

using Outcome = LoggedRun;

Outcome run_on(host::Host& top, const std::function<std::vector<std::string>()>& events) {
    Outcome run = run_logged(top, game);
    run.events = events();
    return run;
}

std::string text_of(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

headless::HeadlessOptions replay_of(const recording::ScriptResult& script) {
    headless::HeadlessOptions h;
    h.script = script.events;
    h.calendar = script.calendar;
    h.keep_trace = true;
    return h;
}

struct Cut {
    int level;
    bool demo;                   // the computer plays both sides from 4 s on
    std::uint64_t closed_at_ms;  // when the first run's window is closed
    const char* name;
};

class ResumedGame : public ::testing::TestWithParam<Cut> {};

TEST_P(ResumedGame, GoesOnExactlyFromWhereTheJournalEnds) {
    const Cut cut = GetParam();
    const fs::path journal =
        fs::temp_directory_path() /
        ("korvane-resume-" + std::to_string(getpid()) + "-" + cut.name + ".journal");
    recording::RecordingSettings settings;
    settings.made_by = "a test";

    // The first run: the pointer parked, the level chosen, a click on cell
    // 8; the computer answers; the window is closed at some point of it.
    std::vector<SimulatedWindow::Arrival> first_input = {
        pointer_at(2100, 20, 100), pointer_at(3000, 376, 96), button_at(3100, true),
        button_at(3250, false), close_at(cut.closed_at_ms)};
    if (cut.level == 3) first_input.push_back(key_at(2500, '3'));
    if (cut.demo) first_input.push_back(key_at(4000, '+'));
    SimulatedWindow first_window(first_input, 1700000000, 0);
    Outcome first;
    {
        recording::Recorder recorder(first_window, "", settings);
        ASSERT_TRUE(recorder.journal_to(journal.string(), false)) << recorder.journal_error();
        first = run_on(recorder, [&] { return first_window.events(); });
        EXPECT_TRUE(recorder.finish_journal()) << recorder.journal_error();
    }
    EXPECT_EQ(first.status, 0);
    ASSERT_EQ(first.events.back(), "exit 0");
    first.events.pop_back();
    const std::string cut_short = text_of(journal);

    ASSERT_EQ(cut_short.find("close"), std::string::npos) << cut_short;

    // The resumed run: the journal replayed, then a day later in real time,
    // the calendar ticking 10 us in, the demo's decisions and the quit key.
    const recording::ScriptResult script = recording::parse_script(cut_short, "journal");
    ASSERT_TRUE(script.ok()) << script.error;
    std::vector<SimulatedWindow::Arrival> input = {pointer_at(400, 200, 100), key_at(4000, 'q')};
    if (!cut.demo) input.push_back(key_at(1000, '+'));
    SimulatedWindow window(input, 1700086400, 999990);
    Outcome resumed;
    {
        recording::Recorder recorder(window, "", settings);
        ASSERT_TRUE(recorder.journal_to(journal.string(), true)) << recorder.journal_error();
        headless::HeadlessHost replayed(replay_of(script));
        recording::CatchUp catch_up(
            replayed, script, recorder,
            [&](const recording::Continuation& at) { recorder.continue_from(at); });
        resumed = run_on(catch_up, [&] { return window.events(); });
        EXPECT_TRUE(catch_up.caught_up());
        EXPECT_FALSE(catch_up.fell_short());
        EXPECT_TRUE(recorder.finish_journal()) << recorder.journal_error();
    }
    EXPECT_EQ(resumed.status, 0);  // the quit key

    const std::string whole = text_of(journal);
    ASSERT_EQ(whole.substr(0, cut_short.size()), cut_short);
    EXPECT_EQ(whole.find("adapter", cut_short.size()), std::string::npos) << "settings twice";

    // The whole journal replayed: the PC's view of the world is the
    // resumed run's, answer for answer, and so are the screen and status.
    const recording::ScriptResult all = recording::parse_script(whole, "journal");
    ASSERT_TRUE(all.ok()) << all.error;
    headless::HeadlessHost host(replay_of(all));
    const Outcome replay = run_on(host, [&] { return without_times(host.trace_lines()); });
    EXPECT_EQ(replay.status, resumed.status);
    ASSERT_EQ(replay.answers.size(), resumed.answers.size());
    for (std::size_t i = 0; i < replay.answers.size(); ++i) {
        ASSERT_EQ(replay.answers[i], resumed.answers[i]) << "answer " << i;
    }
    EXPECT_EQ(replay.screen.pixels, resumed.screen.pixels);

    // The events: the first run's up to the handover, then the resumed
    // run's; and what the first run showed after the journal's end, the
    // resumed run shows again first.
    ASSERT_GT(replay.events.size(), resumed.events.size());
    const std::size_t handover = replay.events.size() - resumed.events.size();
    ASSERT_LE(handover, first.events.size());
    EXPECT_EQ(std::vector<std::string>(first.events.begin(), first.events.begin() + handover),
              std::vector<std::string>(replay.events.begin(), replay.events.begin() + handover));
    EXPECT_EQ(std::vector<std::string>(replay.events.begin() + handover, replay.events.end()),
              resumed.events);
    const std::vector<std::string> after_cut(first.events.begin() + handover, first.events.end());
    ASSERT_LE(after_cut.size(), resumed.events.size());
    // In the demo the computer goes on moving, with readings of the
    // calendar that matched the journal's and so were never written down.
    if (cut.demo) {
        EXPECT_GE(
            std::count(after_cut.begin(), after_cut.end(), "outtext 319 472 1 \"PC's turn...\""),
            1);
    }
    EXPECT_EQ(after_cut, std::vector<std::string>(resumed.events.begin(),
                                                  resumed.events.begin() + after_cut.size()));
    // Nothing of the replayed part reached the live window.
    EXPECT_EQ(std::count(resumed.events.begin(), resumed.events.end(), "mode graphics vga"), 0);
    // The demo played on after the resume, the computer deciding again.
    EXPECT_GE(std::count(resumed.events.begin(), resumed.events.end(),
                         "outtext 319 472 1 \"PC's turn...\""),
              2);
    fs::remove(journal);
}

// A journal whose end the game never reaches (its calendar set a day on,
// with nothing more to come) is said to fall short, and nothing of it
// reaches the live window.
TEST(ResumedJournal, ThatDoesNotReplayToItsEndFallsShort) {
    const recording::ScriptResult script = recording::parse_script(
        "adapter vga\nmouse-driver on\ncalendar 1700000000\nwait 80000000\ncalendar 5\n",
        "journal");
    ASSERT_TRUE(script.ok()) << script.error;
    SimulatedWindow window({}, 1700086400, 0);
    headless::HeadlessHost replayed(replay_of(script));
    bool handed_over = false;
    recording::CatchUp catch_up(replayed, script, window,
                                [&](const recording::Continuation&) { handed_over = true; });
    const Outcome run = run_on(catch_up, [&] { return window.events(); });
    EXPECT_EQ(run.status, headless::exhausted_status);
    EXPECT_TRUE(catch_up.fell_short());
    EXPECT_FALSE(handed_over);
    EXPECT_EQ(run.events, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cuts, ResumedGame,
                         ::testing::Values(Cut{3, false, 3400, "level3_while_the_computer_thinks"},
                                           Cut{4, false, 3400, "level4_while_the_computer_thinks"},
                                           Cut{3, false, 6000, "level3_at_the_players_turn"},
                                           Cut{4, false, 6000, "level4_at_the_players_turn"},
                                           Cut{3, true, 6600, "level3_in_the_demo"},
                                           Cut{4, true, 6600, "level4_in_the_demo"}),
                         [](const ::testing::TestParamInfo<Cut>& cut) {
                             return std::string(cut.param.name);
                         });

}  // namespace
}  // namespace korvane::testing
