// What the input fuzz test found, kept as fixed cases: each once broke a run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "headless/headless_host.h"
#include "record/script.h"
#include "tests/fuzz/headless_run.h"
#include "tests/fuzz/run_checks.h"

namespace korvane::fuzz {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessHost;
using headless::HeadlessOptions;

constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

// --epoch accepts every 64-bit value; a calendar started at the very end of
// the range wraps around when the virtual clock moves it on, rather than
// overflowing (undefined behaviour, which UBSan would report).
TEST(Findings, CalendarNearTheEndOfItsRangeWrapsAround) {
    HeadlessOptions o;
    o.epoch = max64;
    HeadlessHost host(o);
    EXPECT_EQ(host.seconds(), max64);
    host.wait(2500);
    EXPECT_EQ(host.seconds(), min64 + 1);
}

TEST(Findings, AGameStartedAtTheLastSecondPlaysOn) {
    std::string pattern = (fs::temp_directory_path() / "korvane-finding-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Start-up, one placement of the human's from the keyboard and the
    // computer's answer, quit.
    const std::string script = "wait 2500\ntext hhhhhhhg\nwait 3000\nkey q\n";
    for (const char* epoch : {"--epoch=9223372036854775807", "--epoch=-9223372036854775808"}) {
        const Outcome run = run_headless(KORVANE_EXE, dir, script, {epoch, "--no-mouse"}, 180);
        EXPECT_EQ(run.status, 0) << epoch;
        EXPECT_EQ(check_run(run, "vga"), std::vector<std::string>()) << epoch;
        EXPECT_TRUE(scores_changed(run, "vga")) << epoch;
    }
    fs::remove_all(dir);
}

// Script lines the parser took although they hold no real input: a NUL byte
// as a key (code 0 is refused as a number and is only half a two-read key),
// a number with a second sign (undefined behaviour for the lowest value),
// and waits that wrap the clock round so later lines fall due earlier.
TEST(Findings, TheScriptParserRefusesWhatItUsedToTake) {
    using recording::parse_script;
    const std::string nul(1, '\0');
    struct Case {
        std::string script;
        const char* error;  // the start of the message
    };
    const Case cases[] = {
        {"key " + nul + "\n", "t:1: key holds a NUL byte"},
        {"text ab" + nul + "c\n", "t:1: text holds a NUL byte"},
        {"wait --9223372036854775808\n", "t:1: bad wait"},
        {"wait --5\n", "t:1: bad wait"},
        {"key 0x-41\n", "t:1: bad key code"},
        {"mouse -+3 4\n", "t:1: mouse needs two numbers"},
        // The waits may add up to a day (max_script_ms), no more.
        {"key a\nwait 86400000\nwait 1\nkey b\n", "t:3: wait takes the clock past"},
        {"wait 9223372036854775807\nwait 9223372036854775807\nwait 9223372036854775807\n",
         "t:1: wait takes the clock past"},
    };
    for (const Case& c : cases) {
        const recording::ScriptResult s = parse_script(c.script, "t");
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.script << " gave: " << s.error;
        EXPECT_TRUE(s.events.empty()) << c.script;
    }
    // What stays good: one sign, a control character, the clock's last moment.
    const recording::ScriptResult good =
        parse_script("wait +5\nkey \x01\nmouse -0x10 +3\nwait 86399995\nkey z\n", "t");
    ASSERT_TRUE(good.ok()) << good.error;
    ASSERT_EQ(good.events.size(), 3u);
    EXPECT_EQ(good.events[0].due, 5u);
    EXPECT_EQ(good.events[0].input.ascii, 1);
    EXPECT_EQ(good.events[1].input.x, 0);
    EXPECT_EQ(good.events[1].input.y, 3);
    EXPECT_EQ(good.events[2].due, recording::max_script_ms);
}

}  // namespace
}  // namespace korvane::fuzz
