// Scripts and command lines as a hostile user writes them, through the real
// executable: bytes that would cut a file name short or drive the terminal,
// files that are no script at all, recordings shared by others that would
// write files. Each is refused before the run with status 64 and a message
// that shows what was wrong, escaped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/link.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using Played = testing::Run;
using testing::run_korvane;

// Nothing on standard error that a terminal would act on.
void expect_printable(const std::string& text) {
    for (char c : text) {
        EXPECT_TRUE((c >= 32 && c < 127) || c == '\n') << static_cast<int>(c) << " in " << text;
    }
}

TEST(HostileScript, NulAndControlBytesAreRefusedAndShownEscaped) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> args;
        const char* message;
    };
    const std::string nul(1, '\0');
    const std::vector<Case> cases = {
        {"a NUL in a shot's file name",
         "wait 3000\nshot a" + nul + "b.png\nkey q\n",
         {},
         "script.txt:2: shot holds a NUL byte\n"},
        {"a NUL in a word",
         "press left" + nul + "\n",
         {},
         "script.txt:1: unknown button 'left\\x00' (left, right or middle)\n"},
        {"escape sequences as a command",
         "\x1b[2J\x1b]0;owned\x07\n",
         {},
         "script.txt:1: unknown command '\\x1B[2J\\x1B]0;owned\\x07'\n"},
        {"escape sequences in an option", "", {"--adapter=\x1b[31mvga"}, "--adapter=\\x1B[31mvga"},
        {"escape sequences in a file name",
         "",
         {"--trace=/nonexistent/\x1b[2J.txt"},
         "/nonexistent/\\x1B[2J.txt: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = run_korvane(c.script, c.args);
        EXPECT_EQ(run.status, 64);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        expect_printable(run.err);
        EXPECT_TRUE(run.trace.empty());
        EXPECT_FALSE(fs::exists(fs::path(run.dir) / "a"));
    }
}

TEST(HostileScript, FilesThatAreNoScriptAreRefusedWithoutReadingThemWhole) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"an endless file of NUL bytes",
         "",
         {"--script=/dev/zero"},
         "korvane: /dev/zero: longer than 1048576 bytes\n"},
        {"an endless file of random bytes",
         "",
         {"--script=/dev/urandom"},
         "korvane: /dev/urandom: longer than 1048576 bytes\n"},
        {"a directory", "", {"--script=."}, "korvane: .: Is a directory\n"},
        {"one text line of 5000 keys",
         "wait 3000\ntext " + std::string(5000, 'h') + "\nkey q\n",
         {},
         "script.txt:2: line longer than 4096 bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = run_korvane(c.script, c.args);
        EXPECT_EQ(run.status, 64);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.trace.empty());
    }
}

// A recording shared by someone else (a link, a file shown with --replay)
// holds only what the recorder writes: a shot in it would replace any file
// the player can write. Refused before anything runs, on every host.
TEST(HostileScript, ARecordingFromElsewhereWritesNoFile) {
    const std::string start = "version 0.93\nadapter vga\nmouse-driver on\nwait 2500\n";
    const std::string shot = start + "shot victim\nwait 300\nkey q\n";
    const std::string text = start + "text hq\n";
    const std::string shot_link = recording::link_of_script(shot, "http://x/");
    const std::string text_link = recording::link_of_script(text, "http://x/");
    struct Case {
        std::vector<std::string> args;
        std::string recording;  // written to rec.txt first
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--host=headless", "--script=" + shot_link},
         "",
         "korvane: the link:5: shot is not a recording's command"},
        {{"--replay=" + shot_link}, "", "korvane: the link:5: shot is not a recording's command"},
        {{"--host=headless", "--script=" + text_link},
         "",
         "korvane: the link:5: text is not a recording's command"},
        {{"--replay=rec.txt"}, shot, "korvane: rec.txt:5: shot is not a recording's command"},
        {{"--replay=rec.txt"}, text, "korvane: rec.txt:5: text is not a recording's command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back().substr(0, 40));
        const std::string recording = c.recording;
        const Played run = testing::run_korvane_as_is(c.args, [&recording] {
            std::ofstream("victim") << "the player's file\n";
            if (!recording.empty()) std::ofstream("rec.txt") << recording;
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        });
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");  // no banner: nothing ran
        std::ifstream victim(run.dir + "/victim");
        std::stringstream kept;
        kept << victim.rdbuf();
        EXPECT_TRUE(kept.str() == "the player's file\n") << "the player's file was replaced";
    }
}

}  // namespace
}  // namespace korvane
