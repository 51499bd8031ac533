// What the input fuzz test found, kept as fixed cases: each once broke a run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/headless/headless_host.h"
#include "tests/fuzz/headless_run.h"
#include "tests/fuzz/run_checks.h"

namespace korvane::fuzz {
namespace {

namespace fs = std::filesystem;
using platform::HeadlessHost;
using platform::HeadlessOptions;

constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

// --epoch accepts every 64-bit value; the calendar at the very end of the
// range used to overflow (undefined behaviour, caught by UBSan) as soon as
// the game read the clock two seconds into the run. It wraps around now.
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

}  // namespace
}  // namespace korvane::fuzz
