// Recording a run on a window host and replaying the script on the headless
// host gives the PC exactly the same view of the world: every poll, time and
// calendar answer the same, in the same order, and so the same trace, screen
// and status. The window is simulated, with a real clock that moves as a
// real one does, so that input falls in the middle of waits, between polls
// and after a poll found nothing, and the calendar ticks where it will.
#include "record/recorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "host/picture.h"
#include "machine/machine.h"
#include "pc/clock.h"
#include "pc/conio.h"
#include "pc/mouse_driver.h"
#include "pc/timer.h"
#include "record/script.h"
#include "tests/support/answer_log.h"
#include "tests/support/simulated_window.h"

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

struct PcSetup {
    pc::Adapter adapter = pc::Adapter::vga;
    bool mouse = true;
};

using Outcome = LoggedRun;

Outcome run_on(host::Host& host, int (*program)(), const PcSetup& setup) {
    return run_logged(host, program, setup.adapter, setup.mouse);
}

struct Recording {
    Outcome outcome;
    std::string script;
    std::vector<std::uint64_t> readings_us;  // when the window's calendar was read
};

Recording record(int (*program)(), const std::vector<SimulatedWindow::Arrival>& arrivals,
                 std::uint64_t calendar_us, const PcSetup& setup) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path path = fs::temp_directory_path() /
                          ("korvane-recorder-" + std::to_string(::getpid()) + "-" + name + ".txt");
    SimulatedWindow window(arrivals, 1700000000, calendar_us);
    Recording r;
    {
        recording::RecordingSettings settings;
        settings.adapter = pc::adapter_name(setup.adapter);
        settings.mouse = setup.mouse;
        settings.made_by = "a test";
        recording::Recorder recorder(window, path.string(), settings);
        EXPECT_TRUE(recorder.ready()) << recorder.error();
        r.outcome = run_on(recorder, program, setup);
    }
    r.outcome.events = window.events();
    r.readings_us = window.readings_us();
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    r.script = text.str();
    fs::remove(path);
    return r;
}

// The replay as `korvane --host=headless --script=FILE` runs it: the PC set
// up as the script's first lines say.
Outcome replay(int (*program)(), const std::string& script) {
    recording::ScriptResult s = recording::parse_script(script, "recording");
    EXPECT_TRUE(s.ok()) << s.error;
    PcSetup setup;
    setup.mouse = s.settings.mouse.value_or(true);
    for (pc::Adapter a : {pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::herc}) {
        if (s.settings.adapter == pc::adapter_name(a)) setup.adapter = a;
    }
    headless::HeadlessOptions h;
    h.script = std::move(s.events);
    h.calendar = std::move(s.calendar);
    h.keep_trace = true;
    headless::HeadlessHost host(std::move(h));
    Outcome out = run_on(host, program, setup);
    out.events = without_times(host.trace_lines());
    return out;
}

void expect_same_run(const Outcome& recorded, const Outcome& replayed) {
    EXPECT_EQ(replayed.status, recorded.status);
    ASSERT_EQ(replayed.answers.size(), recorded.answers.size());
    for (std::size_t i = 0; i < recorded.answers.size(); ++i) {
        ASSERT_EQ(replayed.answers[i], recorded.answers[i]) << "answer " << i;
    }
    EXPECT_EQ(replayed.events, recorded.events);
    EXPECT_TRUE(replayed.screen.width > 0 && replayed.screen.width == recorded.screen.width &&
                replayed.screen.height == recorded.screen.height &&
                replayed.screen.pixels == recorded.screen.pixels &&
                replayed.screen.palette == recorded.screen.palette);
}

long count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

// The PC's services called the ways the game calls them.
int services() {
    REGS in{};
    REGS out{};
    int86(0x33, &in, &out);  // the mouse driver's reset
    delay(30);               // 'a' comes 10 ms in: the wait ends early, the delay goes on
    getch();
    time(nullptr);      // two readings at one moment, the calendar
    time(nullptr);      // ticking over between them
    while (!kbhit()) {  // 'b' comes while the PC polls
    }
    while (kbhit()) getch();  // a burst of keys, some just after a poll found nothing
    delay(10);
    while (kbhit()) getch();  // the rest of the burst
    getch();                  // waits for 'c'
    in.x.ax = 3;
    out.x.bx = 0;
    // Until the pointer and the press come.
    for (int i = 0; i < 100 && out.x.bx == 0; ++i) int86(0x33, &in, &out);
    time(nullptr);
    delay(1500);
    time(nullptr);
    return out.x.bx;
}

std::vector<SimulatedWindow::Arrival> service_input() {
    std::vector<SimulatedWindow::Arrival> in = {key_at(10, 'a'), key_at(200, 'b'), key_at(600, 'c'),
                                                pointer_at(700, 100, 50), button_at(700, true)};
    // Keys 'k' to 't' in a burst at uneven intervals: some come while the
    // PC polls, some just after a poll found nothing.
    const std::uint64_t after_us[] = {10, 40, 100, 130, 230, 260, 400, 410, 600, 700};
    for (int i = 0; i < 10; ++i) {
        SimulatedWindow::Arrival burst = key_at(0, static_cast<char>('k' + i));
        burst.at_us = 200000 + after_us[i];
        in.push_back(burst);
    }
    return in;
}

TEST(Recorder, EveryServiceAnswersTheSameInTheReplay) {
    // The recorder reads the calendar once at the start, then the PC does.
    const Recording first = record(services, service_input(), 0, PcSetup{});
    ASSERT_GE(first.readings_us.size(), 3u);
    // The calendar ticks over between the PC's first two readings, which it
    // makes at the same virtual moment.
    const std::uint64_t tick = 1000000 - first.readings_us[1] - 2;
    const Recording r = record(services, service_input(), tick, PcSetup{});
    ASSERT_EQ(r.readings_us, first.readings_us);
    EXPECT_EQ((tick + r.readings_us[2]) / 1000000, (tick + r.readings_us[1]) / 1000000 + 1);
    // The PC was told the same second both times, and every key came.
    EXPECT_EQ(count(r.outcome.answers, "seconds 1700000000"), 2) << r.script;
    // Some of the burst came after a poll had found nothing.
    const auto& answers = r.outcome.answers;
    const auto k = std::find(answers.begin(), answers.end(), "poll key 107");
    const auto t = std::find(answers.begin(), answers.end(), "poll key 116");
    ASSERT_LT(k, t);
    EXPECT_NE(std::find(k, t, "poll nothing"), t);
    for (char c = 'a'; c <= 't'; ++c) {
        if (c > 'c' && c < 'k') continue;
        EXPECT_EQ(count(r.outcome.answers, "poll key " + std::to_string(c)), 1) << c;
    }
    EXPECT_EQ(r.outcome.status, 1) << r.script;  // the left button, as last read
    expect_same_run(r.outcome, replay(services, r.script));
}

int game() {
    return korvane::main();
}

// A game at level 4: the pointer parked on cell 1, a click on cell 8, level
// changes, cursor keys and a placement, then the demo with the pointer
// moving, until the window is closed.
std::vector<SimulatedWindow::Arrival> game_input() {
    return {pointer_at(2100, 20, 100),  pointer_at(3000, 376, 96),
            button_at(3100, true),      button_at(3250, false),
            key_at(6000, '3'),          key_at(6100, '4'),
            key_at(6200, 't'),          key_at(6300, 'y'),
            key_at(6400, 'h'),          key_at(6500, 'g'),
            key_at(8000, '+'),          pointer_at(9000, 300, 50),
            pointer_at(9500, 500, 150), close_at(14000)};
}

class RecordedGame : public ::testing::TestWithParam<PcSetup> {};

TEST_P(RecordedGame, ReplaysExactlyWithADecisionJustAcrossASecond) {
    // Where the computer's first move reads the calendar (after the
    // recorder's reading and the board's set-up), then the same game with
    // the calendar ticking over 100 microseconds before it.
    const Recording first = record(game, game_input(), 0, GetParam());
    ASSERT_GE(first.readings_us.size(), 4u);
    const std::uint64_t decision = first.readings_us[2];
    const std::uint64_t tick = (1000000 - decision % 1000000 + 100) % 1000000;
    const Recording r = record(game, game_input(), tick, GetParam());
    ASSERT_EQ(r.readings_us[2], decision);
    EXPECT_EQ((tick + decision) % 1000000, 100u);

    EXPECT_EQ(r.outcome.status, 0);  // the window closed
    EXPECT_GE(count(r.outcome.events,
                    "mode graphics " + std::string(pc::adapter_name(GetParam().adapter))),
              1);
    // The calendar ran ahead of the virtual clock, which moves 1 ms for a
    // 10 ms idle poll: the script had to set it again.
    std::istringstream lines(r.script);
    std::string line;
    int calendars = 0;
    while (std::getline(lines, line)) calendars += line.rfind("calendar ", 0) == 0;
    EXPECT_GE(calendars, 2) << r.script;
    expect_same_run(r.outcome, replay(game, r.script));
}

INSTANTIATE_TEST_SUITE_P(Setups, RecordedGame,
                         ::testing::Values(PcSetup{pc::Adapter::vga, true},
                                           PcSetup{pc::Adapter::ega, false}),
                         [](const ::testing::TestParamInfo<PcSetup>& setup) {
                             return std::string(pc::adapter_name(setup.param.adapter)) +
                                    (setup.param.mouse ? "_mouse" : "_keys_only");
                         });

TEST(Recorder, TheScriptStartsWithTheRunsSettings) {
    PcSetup setup{pc::Adapter::herc, false};
    const Recording r = record(game, {key_at(3000, 'q')}, 0, setup);
    std::istringstream lines(r.script);
    std::string comment, adapter, mouse, calendar;
    std::getline(lines, comment);
    std::getline(lines, adapter);
    std::getline(lines, mouse);
    std::getline(lines, calendar);
    EXPECT_EQ(comment.rfind("# a test; replay: korvane --host=headless --script=", 0), 0u);
    EXPECT_EQ(adapter, "adapter herc");
    EXPECT_EQ(mouse, "mouse-driver off");
    EXPECT_EQ(calendar, "calendar 1700000000");
    EXPECT_EQ(r.outcome.status, 0);
    expect_same_run(r.outcome, replay(game, r.script));
}

// A game left on its help page for days, twice (the window open over a
// weekend), and then quit: the recording stays a script that replays, as a
// journal cut there would be one that resumes.
TEST(Recorder, AGameLeftWaitingForDaysStaysReplayable) {
    constexpr std::uint64_t days_ms = 2 * 86400000ull;
    const Recording r =
        record(game,
               {key_at(3000, '?'), key_at(3000 + days_ms, 'x'), key_at(4000 + days_ms, '?'),
                key_at(4000 + 2 * days_ms, 'x'), key_at(5000 + 2 * days_ms, 'q')},
               0, PcSetup{});
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(count(r.outcome.answers, "poll key 120"), 2) << r.script;  // both x
    const recording::ScriptResult s = recording::parse_script(r.script, "recording");
    ASSERT_TRUE(s.ok()) << s.error;
    // The paced replay still shows the pauses as long as they were.
    std::istringstream lines(r.script);
    std::string line;
    long long last_real = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("real ", 0) == 0) last_real = std::stoll(line.substr(5));
    }
    EXPECT_GE(last_real, static_cast<long long>(2 * days_ms)) << r.script;
    expect_same_run(r.outcome, replay(game, r.script));
}

// A long game played with the pointer always moving (off the board, where
// every pixel is a new place for the mouse driver): twelve minutes of it
// are more than a recording may hold. The journal stops short of that,
// room left for the summary line, and what it holds replays as the run
// went, to where it stopped.
TEST(Recorder, TheJournalOfAnEndlessMouseGameStopsWhereItCanStillBeRead) {
    std::vector<SimulatedWindow::Arrival> arrivals;
    constexpr std::uint64_t minutes_ms = 12 * 60000;
    for (std::uint64_t at = 3000; at < 3000 + minutes_ms; at += 10) {
        const int step = static_cast<int>(at / 10 % 100);
        arrivals.push_back(pointer_at(at, 20 + step, 196));
    }
    arrivals.push_back(key_at(4000 + minutes_ms, 'q'));
    const fs::path journal =
        fs::temp_directory_path() / ("korvane-recorder-" + std::to_string(::getpid()) + ".journal");
    SimulatedWindow window(arrivals, 1700000000, 0);
    recording::RecordingSettings settings;
    settings.adapter = "vga";
    settings.mouse = true;
    settings.made_by = "a test";
    Outcome live;
    bool full = false;
    {
        recording::Recorder recorder(window, "", settings);
        ASSERT_TRUE(recorder.journal_to(journal.string(), false));
        live = run_on(recorder, game, PcSetup{});
        full = recorder.journal_full();
        EXPECT_TRUE(recorder.finish_journal());
    }
    EXPECT_EQ(live.status, 0);
    EXPECT_TRUE(full);
    std::ifstream in(journal);
    std::ostringstream text;
    text << in.rdbuf();
    fs::remove(journal);
    EXPECT_LE(text.str().size(), recording::Recorder::journal_room);
    EXPECT_GT(text.str().size(), recording::Recorder::journal_room - 100);
    // The PC's every answer to the game, as far as the journal goes.
    const Outcome replayed = replay(game, text.str());
    std::size_t same = 0;
    while (same < replayed.answers.size() && same < live.answers.size() &&
           replayed.answers[same] == live.answers[same]) {
        ++same;
    }
    // It stops before a pointer move, some 45% into the game (a megabyte
    // of its 2.3), and the replay then finds no more input.
    EXPECT_GT(same, live.answers.size() * 2 / 5);
    ASSERT_LT(same, std::min(live.answers.size(), replayed.answers.size()));
    EXPECT_EQ(live.answers[same].rfind("poll pointer", 0), 0u) << live.answers[same];
    EXPECT_EQ(replayed.answers[same], "poll nothing");
}

TEST(Recorder, EachEventHasItsLine) {
    struct Case {
        host::InputEvent event;
        const char* line;
    };
    auto key = [](int ascii, int scan) {
        host::InputEvent e;
        e.ascii = ascii;
        e.scan = scan;
        return e;
    };
    host::InputEvent end;
    end.kind = host::InputEvent::Kind::end;
    host::InputEvent lost = end;
    lost.status = 2;
    const Case cases[] = {
        {key('g', 34), "key g"},
        {key('5', 6), "key 5"},    // a digit is the character, not a code
        {key('#', 4), "key #"},    // not a comment
        {key(' ', 57), "key 32"},  // a blank would be trimmed away
        {key(13, 28), "key 13"},
        {key(1, 0), "key 0x01"},  // not "key 1", which is the digit
        {key(0x1b, 1), "key 27"},
        {key(0, 72), "scan 72"},
        {key(0x100 + 'a', 0), "key a"},  // what the keyboard buffer keeps
        {pointer_at(0, 700, -5).event, "mouse 639 0"},
        {button_at(0, true).event, "press left"},
        {end, "close"},
        {lost, "end 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recording::script_line(c.event), c.line);
        // And the line reads back as the same input.
        const recording::ScriptResult s = recording::parse_script(c.line, "line");
        ASSERT_TRUE(s.ok()) << s.error;
        ASSERT_EQ(s.events.size(), 1u);
        EXPECT_EQ(recording::script_line(s.events[0].input), c.line);
    }
}

}  // namespace
}  // namespace korvane::testing
