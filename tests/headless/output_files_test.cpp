// The files of a headless run as its surroundings can spoil them: standard
// descriptors closed before the start, a trace or a screenshot that cannot be
// written (a full device, a full disk, a missing directory, a directory).
// The run's own output stays clean, and a file not written in full is said
// on standard error and ends the run with status 74.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using Played = testing::Run;
using testing::run_korvane;

// Start-up to the board, a shot of it, and the quit key.
const std::string shot_and_quit = "wait 3000\nshot board.png\nkey q\n";

// Every line "TIME EVENT", nothing else in between.
void expect_only_trace_lines(const Played& run) {
    const std::regex line("[0-9]+ [a-z-]+( .*)?");
    ASSERT_FALSE(run.trace.empty());
    for (const std::string& l : run.trace) EXPECT_TRUE(std::regex_match(l, line)) << l;
}

// Files of the run directory other than the harness's own.
std::vector<std::string> left_in(const Played& run) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(run.dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "script.txt" && name != "trace.txt" && name != "stdout" && name != "stderr" &&
            name != "screen.png") {
            names.push_back(name);
        }
    }
    return names;
}

// A disk that fills after `bytes` bytes of any one file: writes beyond fail
// with "File too large" instead of stopping the program with a signal.
void disk_full_after(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(OutputFiles, ClosedStandardDescriptorsTakeNothingIntoTheTrace) {
    // With standard output closed the trace would be opened on descriptor 1
    // and the console's banner printed into it; with standard error closed,
    // the message about a failed shot.
    const Played out_closed = run_korvane(shot_and_quit, {}, [] { close(1); });
    EXPECT_EQ(out_closed.status, 0) << out_closed.err;
    expect_only_trace_lines(out_closed);
    EXPECT_EQ(out_closed.events.front(), "print \"\\nKORVANE Version 0.93\"");

    const Played err_closed =
        run_korvane("wait 3000\nshot missing/board.png\nkey q\n", {}, [] { close(2); });
    EXPECT_EQ(err_closed.status, 74);
    expect_only_trace_lines(err_closed);
}

TEST(OutputFiles, ATraceThatCannotBeWrittenEndsTheRunWith74) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<void()> in_child;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a full device",
         {"--trace=/dev/full"},
         {},
         "korvane: /dev/full: No space left on device\n"},
        // The banner and the first dots take more than 100 bytes of trace.
        {"a full disk",
         {"--screenshot=/dev/null"},
         [] { disk_full_after(100); },
         "/trace.txt: File too large\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = run_korvane(shot_and_quit, c.args, c.in_child);
        EXPECT_EQ(run.status, 74);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Ended at once, before the fourth dot of start-up.
        EXPECT_EQ(run.out.find("...."), std::string::npos) << run.out;
    }
}

TEST(OutputFiles, AScreenshotThatCannotBeWrittenEndsWith74AndLeavesNothing) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> args;
        std::function<void()> in_child;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"the final screen to a full device",
         "wait 3000\nkey q\n",
         {"--screenshot=/dev/full"},
         {},
         "korvane: /dev/full: No space left on device\n"},
        {"a shot into a missing directory",
         "wait 3000\nshot missing/board.png\nkey q\n",
         {},
         {},
         "korvane: missing/board.png: No such file or directory\n"},
        {"a shot onto a directory",
         "wait 3000\nshot .\nkey q\n",
         {},
         {},
         "korvane: .: Is a directory\n"},
        // A picture of the board is several kilobytes; an older file of the
        // name stays as it was.
        {"a shot onto a full disk",
         shot_and_quit,
         {"--trace=/dev/null", "--screenshot=/dev/null"},
         [] {
             std::ofstream("board.png") << "older";
             disk_full_after(1000);
         },
         "korvane: board.png: File too large\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played run = run_korvane(c.script, c.args, c.in_child);
        EXPECT_EQ(run.status, 74);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A failed shot ends the run where it was taken.
        if (c.script.find("shot") != std::string::npos && !run.trace.empty()) {
            EXPECT_EQ(run.trace.back(), "3000 exit 74");
        }
        const std::vector<std::string> left = left_in(run);
        if (c.in_child) {
            ASSERT_EQ(left, std::vector<std::string>{"board.png"});
            std::ifstream older(fs::path(run.dir) / "board.png");
            std::string text;
            older >> text;
            EXPECT_EQ(text, "older");
        } else {
            EXPECT_EQ(left, std::vector<std::string>{});
        }
    }
}

// The window host's trace, recording and screenshot, where no display can be
// opened: the trace and the recording fail at their first line and end the
// run there; the screenshot fails after the game's graphics error.
TEST(OutputFiles, TheWindowHostsOutputsToo) {
    auto no_display = [] {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("WAYLAND_SOCKET");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    };
    for (const char* option :
         {"--trace=/dev/full", "--record=/dev/full", "--screenshot=/dev/full"}) {
        SCOPED_TRACE(option);
        const Played run = testing::run_korvane_as_is({option}, no_display);
        EXPECT_EQ(run.status, 74);
        EXPECT_NE(run.err.find("korvane: /dev/full: No space left on device\n"), std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace korvane
