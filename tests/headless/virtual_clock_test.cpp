// The headless host's virtual clock: waits that stop at scripted input,
// shots taken on the way, the trace with its times, calendar seconds, and
// the end of a run whose script has run out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "headless/headless_host.h"
#include "machine/machine.h"
#include "pc/conio.h"
#include "pc/timer.h"
#include "record/script.h"
#include "tests/support/emulated_pc.h"

namespace korvane::headless {

using host::InputEvent;
using host::Screen;
using recording::parse_script;
using recording::ScriptResult;
namespace {

namespace fs = std::filesystem;

HeadlessOptions scripted(const std::string& script) {
    ScriptResult s = parse_script(script, "test");
    EXPECT_TRUE(s.ok()) << s.error;
    HeadlessOptions o;
    o.script = std::move(s.events);
    return o;
}

// A scratch directory for the files a test writes.
struct Scratch {
    fs::path dir = fs::temp_directory_path() /
                   ("korvane-clock-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
};

// The host copies a presented picture only when it needs the pixels: what
// it then holds is the latest picture presented, and closing the display
// (after which the emulation's memory may go) leaves it a copy of its own.
TEST(VirtualClock, ThePictureHeldIsTheLatestPresentedAndOutlivesTheDisplay) {
    HeadlessHost host(HeadlessOptions{});
    ASSERT_TRUE(host.open_display());
    std::uint8_t pixels[4] = {0, 15, 1, 7};
    Screen screen;
    screen.width = 2;
    screen.height = 2;
    screen.pixels = pixels;
    host.present(screen);
    pixels[0] = 9;  // drawn over, then presented again from the same memory
    host.present(screen);
    EXPECT_EQ(host.last_picture().pixels, (std::vector<std::uint8_t>{9, 15, 1, 7}));

    pixels[1] = 4;
    host.present(screen);
    host.close_display();
    pixels[2] = 12;  // no longer the host's to read
    EXPECT_EQ(host.last_picture().pixels, (std::vector<std::uint8_t>{9, 4, 1, 7}));
}

TEST(VirtualClock, WaitsStopAtInputAndPassShots) {
    Scratch scratch;
    const std::string shot = (scratch.dir / "a.png").string();
    HeadlessHost host(scripted("wait 100\nshot " + shot + "\nwait 50\nkey x\nwait 10\nkey y\n"));
    std::uint8_t pixels[4] = {0, 15, 1, 7};
    Screen screen;
    screen.width = 2;
    screen.height = 2;
    screen.pixels = pixels;
    screen.palette = nullptr;
    host.present(screen);

    InputEvent e;
    EXPECT_FALSE(host.poll(e));
    host.wait(30);
    EXPECT_EQ(host.now(), 30u);
    EXPECT_FALSE(fs::exists(shot));
    host.wait(500);  // the shot is passed and written; the key stops the wait
    EXPECT_EQ(host.now(), 150u);
    EXPECT_TRUE(fs::exists(shot));
    ASSERT_TRUE(host.poll(e));
    EXPECT_EQ(e.ascii, 'x');
    EXPECT_FALSE(host.poll(e));
    host.wait(-1);  // jumps to the next event
    EXPECT_EQ(host.now(), 160u);
    host.idle();
    EXPECT_EQ(host.now(), 161u);
    ASSERT_TRUE(host.poll(e));  // due since 160: still delivered
    EXPECT_EQ(e.ascii, 'y');
}

TEST(VirtualClock, TraceLinesCarryTheTimeAndGoToTheFile) {
    Scratch scratch;
    HeadlessOptions o = scripted("");
    o.trace_path = (scratch.dir / "trace.txt").string();
    // Kept in memory only when asked: a run left at the end display for
    // hours would otherwise hold every line it ever traced.
    for (bool keep : {true, false}) {
        o.keep_trace = keep;
        {
            HeadlessHost host(o);
            ASSERT_TRUE(host.ready());
            host.trace("print \"a\"");
            host.wait(1234);
            host.trace("exit 0");
            const std::vector<std::string> kept = {"0 print \"a\"", "1234 exit 0"};
            EXPECT_EQ(host.trace_lines(), keep ? kept : std::vector<std::string>{});
            EXPECT_TRUE(host.finish());
        }
        std::ifstream in(o.trace_path);
        std::string a, b;
        std::getline(in, a);
        std::getline(in, b);
        EXPECT_EQ(a, "0 print \"a\"");
        EXPECT_EQ(b, "1234 exit 0");
    }

    HeadlessOptions bad;
    bad.trace_path = (scratch.dir / "missing" / "trace.txt").string();
    EXPECT_FALSE(HeadlessHost(bad).ready());
}

TEST(VirtualClock, CalendarSecondsFromTheEpoch) {
    HeadlessOptions o;
    o.epoch = 500;
    HeadlessHost running(o);
    running.wait(1999);
    EXPECT_EQ(running.seconds(), 501);
    o.frozen_time = true;
    HeadlessHost frozen(o);
    frozen.wait(5000);
    EXPECT_EQ(frozen.seconds(), 500);
    EXPECT_EQ(frozen.millis(), 5000u);
}

// Calendar lines set the calendar as they fall due, whatever the PC does
// meanwhile; it runs on from each (or stays, frozen), and the lines are no
// input: a wait passes them.
TEST(VirtualClock, CalendarLinesSetTheCalendarAsTheyFallDue) {
    ScriptResult s = parse_script(
        "calendar 100\nwait 1500\ncalendar 7\nwait 1500\ncalendar 9223372036854775807\n"
        "wait 2000\nkey a\n",
        "test");
    ASSERT_TRUE(s.ok()) << s.error;
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "running");
        HeadlessOptions o;
        o.script = s.events;
        o.calendar = s.calendar;
        o.epoch = 50;  // before the first calendar line, which falls due at once
        o.frozen_time = frozen;
        HeadlessHost host(o);
        EXPECT_EQ(host.seconds(), 100);
        host.wait(1499);
        EXPECT_EQ(host.seconds(), frozen ? 100 : 101);
        host.idle();
        EXPECT_EQ(host.seconds(), 7);
        host.wait(1200);
        EXPECT_EQ(host.seconds(), frozen ? 7 : 8);
        // The wait passes the next line without stopping at it.
        host.wait(1500);
        EXPECT_EQ(host.now(), 4200u);
        // Set near the end of its range, the calendar wraps round.
        EXPECT_EQ(host.seconds(), frozen ? 9223372036854775807
                                         : static_cast<std::int64_t>(-9223372036854775807 - 1));
    }
}

TEST(VirtualClock, BlockingWithNothingLeftEndsTheRun) {
    testing::EmulatedPc::Options o;
    o.script = "wait 70\nkey a\n";
    testing::EmulatedPc pc(o);
    EXPECT_EQ(pc.run([] {
        getch();
        getch();
    }),
              exhausted_status);
    EXPECT_EQ(pc.trace(), (std::vector<std::string>{"70 script-exhausted", "70 exit 124"}));
}

TEST(VirtualClock, PollingAMinuteWithTheScriptUsedUpEndsTheRun) {
    testing::EmulatedPc::Options o;
    o.script = "wait 500\nkey a\n";
    testing::EmulatedPc pc(o);
    int keys = 0;
    std::uint64_t taken = 0;
    EXPECT_EQ(pc.run([&] {
        while (true) {
            if (kbhit()) {
                getch();
                ++keys;
                taken = pc.now();
            }
            delay(10);
        }
    }),
              exhausted_status);
    EXPECT_EQ(keys, 1);
    // The minute counts from the first empty poll after the last key was
    // taken, one pass of the loop (10 ms) after it.
    const std::vector<std::string> trace = pc.trace();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].substr(trace[0].find(' ')), " script-exhausted");
    const std::uint64_t ended = std::stoull(trace[0]);
    EXPECT_GE(ended, taken + 10 + exhausted_after_ms);
    EXPECT_LT(ended, taken + 10 + exhausted_after_ms + 11);
}

TEST(VirtualClock, AShotAfterTheLastKeyIsStillTaken) {
    Scratch scratch;
    const std::string shot = (scratch.dir / "late.png").string();
    testing::EmulatedPc::Options o;
    o.script = "key a\nwait 300\nshot " + shot + "\n";
    testing::EmulatedPc pc(o);
    EXPECT_EQ(pc.run([] {
        getch();
        getch();
    }),
              exhausted_status);
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(pc.now(), 300u);
}

}  // namespace
}  // namespace korvane::headless
