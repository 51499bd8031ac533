// The files of a headless run as its surroundings can spoil them: standard
// descriptors closed before the start, a trace or a screenshot that cannot be
// written (a full device, a full disk, a missing directory, a directory).
// The run's own output stays clean, and a file not written in full is said
// on standard error and ends the run with status 74.
#include <fcntl.h>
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

// A disk that fills after `bytes` bytes of any one file. SIGXFSZ is left as
// a shell leaves it, ending the program: korvane itself has the write fail
// with "File too large" instead.
void disk_full_after(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Descriptor 9 is a pipe whose reader has gone; SIGPIPE as a shell leaves it.
void pipe_without_reader_on_9() {
    std::signal(SIGPIPE, SIG_DFL);
    int ends[2];
    if (pipe(ends) != 0) _exit(126);
    close(ends[0]);
    dup2(ends[1], 9);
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
        {"a pipe whose reader has gone",
         {"--trace=/dev/fd/9"},
         pipe_without_reader_on_9,
         "korvane: /dev/fd/9: Broken pipe\n"},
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

// The window host's surroundings where no display can be opened.
void no_display() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("WAYLAND_SOCKET");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The window host's trace, recording and screenshot, where no display can be
// opened: the trace and the recording fail at their first line and end the
// run there; the screenshot fails after the game's graphics error.
TEST(OutputFiles, TheWindowHostsOutputsToo) {
    for (const char* option :
         {"--trace=/dev/full", "--record=/dev/full", "--screenshot=/dev/full"}) {
        SCOPED_TRACE(option);
        const Played run = testing::run_korvane_as_is({option}, no_display);
        EXPECT_EQ(run.status, 74);
        EXPECT_NE(run.err.find("korvane: /dev/full: No space left on device\n"), std::string::npos)
            << run.err;
    }
}

// The scripts the runs below read, and names that lead to one of them.
const std::vector<std::pair<std::string, std::string>> scripts = {
    {"game.rec", "wait 3000\nkey q\n"},
    {"shots.rec", "wait 3000\nshot board.png\nkey q\n"},
    {"selfshot.rec", "wait 3000\nshot selfshot.rec\nkey q\n"},
    {"twice.rec", "wait 3000\nshot a.png\nwait 10\nshot a.png\nkey q\n"},
};

void scripts_and_links() {
    for (const auto& [name, text] : scripts) std::ofstream(name) << text;
    if (symlink("game.rec", "link.rec") != 0 || link("game.rec", "hard.rec") != 0 ||
        symlink("new.txt", "dangling") != 0) {
        _exit(126);
    }
}

// An output named as the script it plays, or as another output, would
// destroy it: the run is refused before anything is opened, naming both.
TEST(OutputFiles, TwoNamesForOneFileAreRefusedWith64) {
    struct Case {
        std::vector<std::string> args;
        const char* both;
    };
    const std::vector<Case> cases = {
        {{"--host=headless", "--script=game.rec", "--trace=game.rec"}, "--script and --trace"},
        {{"--host=headless", "--script=game.rec", "--screenshot=link.rec"},
         "--script and --screenshot"},
        {{"--host=headless", "--script=game.rec", "--trace=hard.rec"}, "--script and --trace"},
        // Files not yet made: the same path, however written or linked.
        {{"--host=headless", "--script=game.rec", "--trace=new.txt", "--screenshot=./new.txt"},
         "--trace and --screenshot"},
        {{"--host=headless", "--script=game.rec", "--trace=new.txt", "--screenshot=dangling"},
         "--trace and --screenshot"},
        {{"--host=headless", "--script=shots.rec", "--trace=board.png"},
         "--trace and a shot of --script"},
        {{"--host=headless", "--script=selfshot.rec"}, "--script and a shot of --script"},
        {{"--replay=game.rec", "--record=both.rec", "--trace=both.rec"}, "--trace and --record"},
        {{"--replay=game.rec", "--record=link.rec"}, "--replay and --record"},
        {{"--record=x.rec", "--screenshot=x.rec"}, "--record and --screenshot"},
        {{"--host=term", "--record=x.rec", "--term-log=x.rec"}, "--record and --term-log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Played run = testing::run_korvane_as_is(c.args, scripts_and_links);
        EXPECT_EQ(run.status, 64);
        EXPECT_NE(run.err.find(std::string("korvane: ") + c.both + " name the same file"),
                  std::string::npos)
            << run.err;
        for (const auto& [name, text] : scripts) {
            std::ifstream in(fs::path(run.dir) / name);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << name;
        }
        for (const char* made : {"new.txt", "both.rec", "x.rec", "board.png"}) {
            EXPECT_FALSE(fs::exists(fs::path(run.dir) / made)) << made;
        }
    }
    // Devices may be named twice, and a script may write one shot again.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--host=headless", "--script=game.rec", "--trace=/dev/null",
                                   "--screenshot=/dev/null"},
          {"--host=headless", "--script=twice.rec"}}) {
        const Played run = testing::run_korvane_as_is(args, scripts_and_links);
        EXPECT_EQ(run.status, 0) << args.back() << ": " << run.err;
    }
}

// Files the refused runs below must leave as they were.
const std::vector<std::pair<std::string, std::string>> kept_outputs = {
    {"keep.trace", "an earlier trace\n"},
    {"keep.rec", "an earlier recording\n"},
    {"keep.log", "an earlier log\n"},
};

void kept_outputs_and_no_display() {
    for (const auto& [name, text] : kept_outputs) std::ofstream(name) << text;
    no_display();
}

// Standard input and output on a terminal of their own (a pseudo-terminal
// nobody reads), as the terminal host needs.
void kept_outputs_on_a_terminal() {
    kept_outputs_and_no_display();
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(126);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (terminal < 0 || dup2(terminal, 0) < 0 || dup2(terminal, 1) < 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
}

// An output that cannot be opened refuses the run before any other output
// is opened: none is emptied, none is made.
TEST(OutputFiles, AnUnwritableOutputRefusesTheRunBeforeAnyIsOpened) {
    struct Case {
        std::vector<std::string> args;
        const char* refused;  // the message's file and reason
        bool on_terminal;
    };
    const std::vector<Case> cases = {
        {{"--host=sdl", "--trace=keep.trace", "--record=missing/x.rec"},
         "missing/x.rec: No such file or directory",
         false},
        {{"--host=sdl", "--trace=new.trace", "--record=."}, ".: Is a directory", false},
        {{"--host=sdl", "--record=keep.rec", "--trace=missing/x.trace"},
         "missing/x.trace: No such file or directory",
         false},
        {{"--host=term", "--term-log=keep.log", "--trace=missing/x.trace"},
         "missing/x.trace: No such file or directory",
         true},
        {{"--host=term", "--term-log=new.log", "--trace=keep.trace", "--record=."},
         ".: Is a directory",
         true},
        {{"--host=term", "--record=keep.rec", "--term-log=missing/x.log"},
         "missing/x.log: No such file or directory",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Played run = testing::run_korvane_as_is(
            c.args, c.on_terminal ? kept_outputs_on_a_terminal : kept_outputs_and_no_display);
        EXPECT_EQ(run.status, 64) << run.err;
        EXPECT_EQ(run.err, std::string("korvane: ") + c.refused + "\n");
        for (const auto& [name, text] : kept_outputs) {
            std::ifstream in(fs::path(run.dir) / name);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << name;
        }
        for (const char* made : {"new.trace", "new.log"}) {
            EXPECT_FALSE(fs::exists(fs::path(run.dir) / made)) << made;
        }
    }
}

}  // namespace
}  // namespace korvane
