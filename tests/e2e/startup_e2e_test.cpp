// The real executable on the headless host, started, looked at and left the
// ways a player (or a launcher) would see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/game_trace.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

using testing::countof;
using testing::has;
using testing::message;
using testing::run_korvane;

// Exact comparisons of the output start from this text. It has no newline at its end, so whatever
// is printed next either brings its own, as `fatal` does, or runs on straight after the four dots.
const char banner[] = "\nKORVANE Version 0.93\nType ? during game for help....";
const char fatal[] =
    "\nSorry, an error occured, most likely not enough memory\nThe error number was ";

TEST(StartupE2e, QuitKeyEndsWithStatusZeroAndNothingPrinted) {
    const testing::Run run = run_korvane("wait 2500\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, banner);
    EXPECT_TRUE(has(run.events, "outtext 36 104 1 \"PLAYER\""));
    EXPECT_TRUE(has(run.events, "outtext 603 104 1 \"PC\""));
    EXPECT_TRUE(has(run.events, "exit 0"));
}

TEST(StartupE2e, HelpScreenAndBackThenQuit) {
    const testing::Run run = run_korvane("wait 2500\nkey ?\nwait 500\nkey x\nwait 500\nkey q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\nHIT ANY KEY TO GO BACK TO GAME SCREEN"), std::string::npos);
    // The board is drawn a second time on the way back.
    EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "outtext 36 104 1 \"PLAYER\""), 2);
}

TEST(StartupE2e, FailuresEndWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string tail;
    };
    // The error numbers do not follow the allocation numbers: `--fail-alloc=2` gives 303 and
    // `--fail-alloc=3` gives 302, so the rows are not to be evened out. The missing adapter's own
    // line joins the banner without a break, as `help....Graphics Problem`.
    const Case cases[] = {
        {{"--adapter=none"},
         "Graphics Problem: this version requires VGA,EGA, or Hercules" + std::string(fatal) +
             "304"},
        {{"--fail-alloc=1"}, fatal + std::string("301")},
        {{"--fail-alloc=2"}, fatal + std::string("303")},
        {{"--fail-alloc=3"}, fatal + std::string("302")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // The script is empty, so each failure has to end the run without any key being pressed.
        const testing::Run run = run_korvane("", c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, banner + c.tail);
    }
}

}  // namespace
}  // namespace korvane
