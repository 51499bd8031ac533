// The executable's commands on the kept games: --games on an empty and on
// a full history, --replay=N and --resume refused as they must be, before
// any window is opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "control/startup.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// A game on EGA without a mouse: level 2 chosen, a minute's thought.
const std::string journal =
    "adapter ega\nmouse-driver off\ncalendar 1700000000\nwait 2100\nreal 2100\nkey 2\n"
    "wait 500\nreal 61000\nkey t\n";
// The listing shows the two counts as "2-2 quit". Its length of "1:01" is the `real 61000` after
// the level key alone: 61000 ms is 61 s, while adding the earlier `real 2100` would give 1:03.
const std::string kept = journal + "key q\n# summary level=2 player=2 pc=2 end=quit\n";

class KeptGames : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number and the test's name keep tests running at the same time out of each
        // other's directory.
        state_ = fs::temp_directory_path() /
                 ("korvane-kept-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(state_);
        fs::create_directories(dir());
    }
    void TearDown() override { fs::remove_all(state_); }

    std::string dir() const { return (state_ / "korvane").string(); }
    void put(const std::string& name, const std::string& text) {
        std::ofstream(dir() + "/" + name) << text;
    }
    // Runs korvane on the state directory, without a display unless
    // `display` names one.
    testing::Run korvane(const std::vector<std::string>& args, const std::string& display = "") {
        const std::string state = state_.string();
        return testing::run_korvane_as_is(args, [state, display] {
            setenv("XDG_STATE_HOME", state.c_str(), 1);
            setenv("TZ", "UTC", 1);
            display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
        });
    }
    std::string text_of(const std::string& name) const {
        std::ifstream in(dir() + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path state_;
};

// A closing newline adds no empty entry: "a\nb\n" gives two lines, so back() is the last row of a
// listing.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The rows of --games' list of games, after its headings.
std::vector<std::string> listed_games(const std::string& out) {
    const std::vector<std::string> lines = lines_of(out);
    auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("  #  started", 0) == 0;
    });
    return heading == lines.end() ? std::vector<std::string>{}
                                  : std::vector<std::string>(heading + 1, lines.end());
}

TEST_F(KeptGames, NoneKept) {
    const testing::Run run = korvane({"--games"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "No games kept in " + dir() + "\n");
    EXPECT_EQ(run.err, "");
    // The whole state directory is gone now, not just empty, and the command must still succeed.
    fs::remove_all(state_);
    EXPECT_EQ(korvane({"--games"}).status, 0);
}

// A directory of kept games that cannot be read is said, with 74: its games
// are not none.
TEST_F(KeptGames, AnUnreadableDirectoryIsNoEmptyOne) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a file in its place",
         [this] {
             fs::remove_all(dir());
             std::ofstream(dir()) << "not a directory";
         },
         "Not a directory"},
    };
    if (geteuid() != 0) {  // root reads any directory
        cases.push_back(
            {"one closed to its user", [this] { chmod(dir().c_str(), 0); }, "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        for (const char* option : {"--games", "--results"}) {
            const testing::Run run = korvane({option});
            EXPECT_EQ(run.status, 74) << option;
            EXPECT_EQ(run.err, "korvane: cannot read " + dir() + ": " + c.reason + "\n");
            EXPECT_EQ(run.out, "");
        }
        fs::remove_all(dir());
        fs::create_directories(dir());
    }
}

// Without a place for kept games (neither XDG_STATE_HOME nor HOME), there
// is no directory to call empty.
TEST_F(KeptGames, NoStateDirectoryIsSaid) {
    for (const char* option : {"--games", "--results", "--resume"}) {
        const testing::Run run = testing::run_korvane_as_is({option}, [] {
            unsetenv("XDG_STATE_HOME");
            unsetenv("HOME");
            unsetenv("DISPLAY");
        });
        EXPECT_EQ(run.status, std::string(option) == "--resume" ? 64 : 74) << option;
        EXPECT_EQ(run.err, "korvane: no state directory (neither XDG_STATE_HOME nor HOME is set)\n")
            << option;
        EXPECT_EQ(run.out, "") << option;
    }
}

TEST_F(KeptGames, AFullHistoryNewestFirstTheUnfinishedGameReplayed) {
    for (int day = 1; day <= 49; ++day) {
        char name[64];
        std::snprintf(name, sizeof name, "2026-10-%02d_120000_1.rec", day % 31 + 1);
        put(day <= 31 ? name : "2026-11-" + std::to_string(day - 21) + "_120000_1.rec", kept);
    }
    put("2026-12-20_095338_2.journal", journal);
    put("2026-12-19_080000_3.rec", "adapter cga\n");  // not a recording
    put("2026-12-19_070000_4.rec", "version 0.90\n" + kept);
    put("notes.txt", "not a game");
    const testing::Run run = korvane({"--games"});
    EXPECT_EQ(run.status, 0) << run.err;
    // After the results they hold (none: every game was quit).
    const std::string results = korvane({"--results"}).out;
    ASSERT_EQ(run.out.substr(0, results.size() + 1), results + "\n");
    const std::vector<std::string> lines = lines_of(run.out.substr(results.size() + 1));
    ASSERT_EQ(lines.size(), 54u) << run.out;
    EXPECT_EQ(lines[0], "Games kept in " + dir() + ", newest first (--replay=N shows one):");
    EXPECT_EQ(lines[1], "  #  started           adapter  level  score         length");
    EXPECT_EQ(lines[2], "  1  2026-12-20 09:53  ega      2      unfinished      1:01");
    EXPECT_EQ(lines[3], "  2  2026-12-19 08:00  ?        ?      unreadable      0:00");
    EXPECT_EQ(lines[4], "  3  2026-12-19 07:00  ega      ?      KORVANE 0.90     1:01");
    EXPECT_EQ(lines[5], "  4  2026-11-28 12:00  ega      2      2-2 quit        1:01");
    EXPECT_EQ(lines.back(), " 52  2026-10-01 12:00  ega      2      2-2 quit        1:01");
}

TEST_F(KeptGames, ReplayAndResumeRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string file;  // put in the state directory first, if any
        std::string text;
        std::string message;
    } cases[] = {
        {{"--resume"}, "", "", "korvane: there is no unfinished game to resume in " + dir() + "\n"},
        {{"--replay=1"}, "", "", "korvane: no kept game 1 (korvane --games lists them)\n"},
        {{"--replay=2"},
         "2026-12-20_095338_2.rec",
         kept,
         "korvane: no kept game 2 (korvane --games lists them)\n"},
        {{"--resume"},
         "2026-12-20_095338_2.journal",
         journal + "kez q\n",
         "korvane: " + dir() +
             "/2026-12-20_095338_2.journal:10: unknown command 'kez'; that game cannot be "
             "resumed, and its file is left as it is\nkorvane: there is no unfinished game to "
             "resume in " +
             dir() + "\n"},
        {{"--resume", "--adapter=vga"},
         "2026-12-20_095338_2.journal",
         journal,
         "korvane: the unfinished game was recorded with --adapter=ega\n"},
        {{"--resume"},
         "2026-12-20_095338_2.journal",
         "version 0.90\n" + journal,
         std::string("korvane: the unfinished game was recorded by KORVANE 0.90, whose play "
                     "differs from this KORVANE ") +
             korvane::version + "\n"},
        {{"--resume", "--no-journal"},
         "",
         "",
         "korvane: --resume goes on with the game's journal: not with --no-journal\n"},
        {{"--resume", "--replay=1"}, "", "", "korvane: --resume and --replay go one at a time\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.file);
        fs::remove_all(dir());
        fs::create_directories(dir());
        if (!c.file.empty()) put(c.file, c.text);
        const testing::Run run = korvane(c.args);
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

// A resumed run that cannot open its window ends as a run without one does,
// and leaves the game to be resumed later, as it was.
TEST_F(KeptGames, AResumeWithoutAWindowLeavesTheGameAsItWas) {
    const std::string name = "2026-12-20_095338_2.journal";
    struct Case {
        std::vector<std::string> args;
        std::string display;
    } cases[] = {
        {{"--resume"}, ""},
        {{"--resume"}, ":99999"},
        {{"--resume", "--host=sdl"}, ""},
    };
    put(name, journal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back() + " DISPLAY=" + c.display);
        const testing::Run run = korvane(c.args, c.display);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(text_of(name), journal);
        EXPECT_NE(korvane({"--games"}).out.find("unfinished"), std::string::npos);
    }
}

// A journal's last line cut short (a crash within a write, a full disk, a
// file-size limit) is not the game's: the game resumes from the line before.
// A journal that cannot be read even so is passed over, said, and left, and
// the next older unfinished game is resumed (here it gets as far as the
// window, which cannot open: status 2); --games marks it unreadable.
TEST_F(KeptGames, AJournalThatCannotBeReadIsPassedOver) {
    const std::string newer = "2026-12-21_100000_3.journal";
    const std::string older = "2026-12-20_095338_2.journal";
    // Neither listing a journal nor resuming one writes a file.
    const std::string shot = (state_ / "written.png").string();
    struct Case {
        const char* what;
        std::string newer_text;  // the older one, if any, is a sound journal
        bool older_too;
        std::string said;  // before the window's own line, if anything
        std::string listed;
    } cases[] = {
        {"a cut last line", journal + "mous", false, "", "unfinished"},
        {"a cut first line", "adapt", true, "/" + newer + ": no game's journal", "unreadable"},
        {"a bad line", journal + "kez q\n", true, "/" + newer + ":10: unknown command 'kez'",
         "unreadable"},
        {"no settings", "wait 2100\nkey 2\n", true,
         "/" + newer + ": no game's journal (it states no adapter and mouse driver)", "unreadable"},
        {"a shot", journal + "shot " + shot + "\n", true,
         "/" + newer + ":10: shot is not a recording's command", "unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir());
        fs::create_directories(dir());
        put(newer, c.newer_text);
        if (c.older_too) put(older, journal);
        const std::vector<std::string> listed = listed_games(korvane({"--games"}).out);
        ASSERT_EQ(listed.size(), c.older_too ? 2u : 1u);
        EXPECT_NE(listed[0].find(c.listed), std::string::npos) << listed[0];
        if (c.older_too) {
            EXPECT_EQ(listed[1], "  2  2026-12-20 09:53  ega      2      unfinished      1:01");
        }

        const testing::Run run = korvane({"--resume"});
        EXPECT_EQ(run.status, 2) << run.err;
        const std::vector<std::string> said = lines_of(run.err);
        ASSERT_EQ(said.size(), c.said.empty() ? 1u : 2u) << run.err;
        if (!c.said.empty()) {
            EXPECT_EQ(said[0].rfind("korvane: " + dir() + c.said, 0), 0u) << said[0];
            EXPECT_EQ(text_of(newer), c.newer_text);
        }
        EXPECT_EQ(said.back().rfind("korvane: no display could be opened", 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(shot));
    }
}

// What has a game's name but is no game (empty, a link, a FIFO, a
// directory, another user's file) is neither listed, nor mentioned at the
// start, nor resumed, nor waited on, and is left as it is; what is not a
// regular file of the user's is said once by each.
TEST_F(KeptGames, WhatIsNoGameIsLeftAlone) {
    const std::string outside = (state_ / "victim.txt").string();
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string& path)> make;
        std::string said;  // why it is no game, if it is said
    };
    std::vector<Case> cases = {
        {"an empty journal (its game ended before its first line)", "2026-12-20_095338_2.journal",
         [](const std::string& path) { std::ofstream{path}; }, ""},
        {"a link to a journal elsewhere", "2026-12-20_095338_2.journal",
         [&](const std::string& path) { fs::create_symlink(outside, path); }, "a symbolic link"},
        {"a link to a recording elsewhere", "2026-12-20_095338_2.rec",
         [&](const std::string& path) { fs::create_symlink(outside, path); }, "a symbolic link"},
        {"a FIFO named as a journal", "2026-12-20_095338_2.journal",
         [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
        {"a FIFO named as a recording", "2026-12-20_095338_2.rec",
         [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
        {"a directory", "2026-12-20_095338_2.rec",
         [](const std::string& path) { fs::create_directory(path); }, "not a regular file"},
    };
    if (geteuid() == 0) {
        cases.push_back({"another user's journal", "2026-12-20_095338_2.journal",
                         [](const std::string& path) {
                             std::ofstream(path) << journal;
                             EXPECT_EQ(chown(path.c_str(), 65534, 65534), 0);
                         },
                         "not the user's"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir());
        fs::create_directories(dir());
        std::ofstream(outside) << journal;
        const std::string path = dir() + "/" + c.name;
        c.make(path);
        const std::string said = c.said.empty() ? ""
                                                : "korvane: " + path + " is no kept game (" +
                                                      c.said + "); it is left alone\n";
        const testing::Run listed = korvane({"--games"});
        EXPECT_EQ(listed.out, "No games kept in " + dir() + "\n");
        EXPECT_EQ(listed.err, said);
        const testing::Run started = korvane({});
        EXPECT_EQ(started.err.rfind(said + "korvane: no display", 0), 0u) << started.err;
        const testing::Run resumed = korvane({"--resume"});
        EXPECT_EQ(resumed.status, 64);
        EXPECT_EQ(resumed.err,
                  said + "korvane: there is no unfinished game to resume in " + dir() + "\n");
        EXPECT_EQ(text_of("../victim.txt"), journal);
        EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
    }
}

// A journal the user may not write (a read-only file or file system) is
// no game --resume can go on with: it is passed over with the reason, left
// as it is, and the next older one is resumed. A directory that cannot be
// read is said as such, not as one without games. Modes bind root too: as
// root the runs are made as another user, whose the state directory is.
TEST_F(KeptGames, WhatCannotBeContinuedIsSaidAndPassedOver) {
    const std::string newer = "2026-12-21_100000_3.journal";
    const std::string older = "2026-12-20_095338_2.journal";
    const bool as_root = geteuid() == 0;
    const std::string state = state_.string();
    const auto run_as_user = [&](const char* option) {
        return testing::run_korvane_as_is({option}, [state, as_root] {
            setenv("XDG_STATE_HOME", state.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (state + "/config").c_str(), 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            if (as_root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(125);
        });
    };
    const auto resume = [&] { return run_as_user("--resume"); };
    // A build inside a folder closed to others (a checkout in a private
    // temporary folder) cannot be started as that other user at all.
    if (as_root && run_as_user("--help").status == 127) {
        GTEST_SKIP() << "the executable cannot be reached by another user";
    }
    struct Case {
        const char* what;
        bool older_too;
        mode_t newer_mode;
        mode_t dir_mode;
        int status;
        std::string said;
    } cases[] = {
        {"a journal that may only be read", true, 0400, 0700, 2,
         "korvane: " + dir() + "/" + newer +
             ": Permission denied; that game cannot be resumed, and its file is left as it is\n"},
        {"the only journal, that may only be read", false, 0400, 0700, 64,
         "korvane: " + dir() + "/" + newer +
             ": Permission denied; that game cannot be resumed, and its file is left as it is\n"
             "korvane: there is no unfinished game to resume in " +
             dir() + "\n"},
        {"a directory closed to its user", true, 0600, 0, 64,
         "korvane: cannot read " + dir() + ": Permission denied\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir());
        fs::create_directories(dir());
        put(newer, journal);
        if (c.older_too) put(older, journal);
        if (as_root) {
            EXPECT_EQ(lchown(state.c_str(), 65534, 65534), 0);
            for (const auto& entry : fs::recursive_directory_iterator(state_)) {
                EXPECT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
            }
        }
        chmod((dir() + "/" + newer).c_str(), c.newer_mode);
        chmod(dir().c_str(), c.dir_mode);
        const testing::Run run = resume();
        chmod(dir().c_str(), 0700);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == 2) {  // the older game resumed, as far as the window
            EXPECT_EQ(run.err.rfind(c.said + "korvane: no display could be opened", 0), 0u)
                << run.err;
        } else {
            EXPECT_EQ(run.err, c.said);
        }
        EXPECT_EQ(text_of(newer), journal);
    }
}

}  // namespace
}  // namespace korvane
