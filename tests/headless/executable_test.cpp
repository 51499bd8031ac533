// The korvane executable on the headless host: its options, a refused
// script, the trace and PNG files of a run, a closed window and a run whose
// script runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::Image;
using testing::read_png;
using testing::run_korvane;

// Each test plays a script through the real executable and judges it by what the run leaves:
// status, both output streams, trace and pictures. The trace holds lines such as "3000 exit 0",
// and the events are the same lines without the time, so `has` can look for an event whole,
// whenever it happened. A shot named in a script lands beside the final screenshot, whose path
// leads the picture tests to it.
bool has(const std::vector<std::string>& events, const std::string& e) {
    return std::find(events.begin(), events.end(), e) != events.end();
}

TEST(Executable, VersionAndHelp) {
    const testing::Run version = run_korvane("", {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "KORVANE 0.93\n");
    // No events: the option is answered without a game being started.
    EXPECT_TRUE(version.events.empty());
    const testing::Run help = run_korvane("", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--script=FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--adapter=vga|ega|herc|none"), std::string::npos);
}

TEST(Executable, ABadScriptIsRefusedBeforeTheRun) {
    // The fault is on the third line, behind two good ones. The empty trace below shows that the
    // whole script is checked before its first line is played.
    const testing::Run run = run_korvane("wait 10\nkey a\npress thumb\n");
    EXPECT_EQ(run.status, 64);
    EXPECT_NE(run.err.find("script.txt:3: unknown button 'thumb'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.trace.empty());
    EXPECT_EQ(run.screenshot, "");
}

// A recorded script's first lines set the PC up as the recording had it,
// and a command line that says otherwise is refused.
TEST(Executable, AScriptsSettingsSetThePcUp) {
    const std::string header = "adapter herc\nmouse-driver off\ncalendar 5000\n";
    // The option agrees with the header's adapter, so both may be given.
    const testing::Run run = run_korvane(header + "wait 2500\nkey q\n", {"--adapter=herc"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has(run.events, "mode graphics herc"));
    // Without the option the header alone has to choose the adapter.
    EXPECT_EQ(run_korvane(header + "wait 2500\nkey q\n").status, 0);
    // A click on cell 8 places a circle only with the mouse driver there.
    const std::string click =
        "mouse 20 100\nwait 2500\nmouse 376 96\nwait 100\npress left\n"
        "wait 100\nrelease left\nwait 3000\nkey q\n";
    // The two runs differ only in their first line, so any extra events come from the click being
    // seen.
    const testing::Run with = run_korvane("mouse-driver on\n" + click);
    const testing::Run without = run_korvane("mouse-driver off\n" + click);
    EXPECT_EQ(with.status, 0);
    EXPECT_EQ(without.status, 0);
    EXPECT_GT(with.events.size(), without.events.size());

    struct Case {
        std::string script;
        std::vector<std::string> args;
        const char* error;
    };
    // Each script records one setting and its option asks for the opposite.
    const Case refused[] = {
        {"adapter ega\nkey q\n", {"--adapter=vga"}, "was recorded with --adapter=ega"},
        {"mouse-driver on\nkey q\n", {"--no-mouse"}, "was recorded with a mouse driver"},
    };
    for (const Case& c : refused) {
        const testing::Run bad = run_korvane(c.script, c.args);
        EXPECT_EQ(bad.status, 64) << c.script;
        EXPECT_NE(bad.err.find(c.error), std::string::npos) << bad.err;
        EXPECT_TRUE(bad.events.empty());
    }
}

TEST(Executable, BadOptionValuesAndMistypedOptionsAreRefused) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--host=headless", "--adapter=cga"}, "korvane: bad option value: --adapter=cga"},
        {{"--mtue"}, "korvane: unknown option --mtue: did you mean --mute? (try --help)\n"},
        {{"--host=term", "--bogus"}, "korvane: unknown option --bogus (try --help)\n"},
    };
    for (const auto& [args, said] : cases) {
        const testing::Run run = testing::run_korvane_as_is(args);
        EXPECT_EQ(run.status, 64) << args.back();
        EXPECT_EQ(run.err.rfind(said, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");  // nothing ran
    }
}

TEST(Executable, ShotsAndTheFinalScreenInThePaletteColours) {
    const testing::Run run =
        run_korvane("wait 2500\nshot board.png\nkey q\n", {"--adapter=ega", "z"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has(run.events, "mode graphics ega"));
    EXPECT_EQ(run.events.back(), "exit 0");

    const fs::path board = fs::path(run.screenshot).parent_path() / "board.png";
    const Image shot = read_png(board.string());
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 350);
    std::set<unsigned> colours(shot.rgb.begin(), shot.rgb.end());
    EXPECT_TRUE(colours.count(0xFFFFFFu));  // outlines and text
    EXPECT_TRUE(colours.count(0x0000AAu));  // colour 1 in the patterned cells
    EXPECT_TRUE(colours.count(0x000000u));
    EXPECT_EQ(colours.size(), 3u);

    // At the end the game is back in text mode, the page cleared by the
    // mode set: nothing on it, not the banner of before graphics.
    ASSERT_NE(run.screenshot, "");
    const Image end = read_png(run.screenshot);
    EXPECT_EQ(end.width, 640);
    EXPECT_EQ(end.height, 400);
    EXPECT_EQ(std::count(end.rgb.begin(), end.rgb.end(), 0x000000u), 640 * 400);
}

TEST(Executable, HerculesIsMonochrome) {
    const testing::Run run = run_korvane("wait 2500\nshot herc.png\nkey q\n", {"--adapter=herc"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Image shot = read_png((fs::path(run.screenshot).parent_path() / "herc.png").string());
    EXPECT_EQ(shot.width, 720);
    EXPECT_EQ(shot.height, 348);
    const std::set<unsigned> colours(shot.rgb.begin(), shot.rgb.end());
    // Comparing whole sets needs both colours to be present, so a blank picture fails too.
    EXPECT_EQ(colours, (std::set<unsigned>{0x000000u, 0xFFFFFFu}));
}

TEST(Executable, ClosingTheWindowEndsWithStatusZero) {
    const testing::Run run = run_korvane("wait 3000\nclose\nkey q\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.trace.empty());
    // The run ends at the time the close is read, with no further wait.
    EXPECT_EQ(run.trace.back(), "3000 exit 0");
}

TEST(Executable, AnExhaustedScriptEndsWithStatus124) {
    const testing::Run run = run_korvane("wait 2100\nkey l\n");
    EXPECT_EQ(run.status, 124);
    // Guards the index below: size() is unsigned, so size() - 2 would wrap round with fewer than
    // two events.
    ASSERT_GE(run.events.size(), 2u);
    EXPECT_EQ(run.events[run.events.size() - 2], "script-exhausted");
    EXPECT_EQ(run.events.back(), "exit 124");
    // stoull stops at the space after the time. The script is used up at 2100, and the run must go
    // on for at least 60000 more, to 62100, before it gives up.
    EXPECT_GE(std::stoull(run.trace.back()), 2100u + 60000u);
    EXPECT_NE(run.screenshot, "");  // still written at the end
}

}  // namespace
}  // namespace korvane
