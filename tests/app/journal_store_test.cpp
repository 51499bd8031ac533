// The kept games' directory: where it is, how journals are made, held,
// found unfinished, kept as recordings and pruned.
#include "app/journal_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace korvane::app {
namespace {

namespace fs = std::filesystem;

// Exercises the directory of kept games through real files in a scratch directory that each test
// of the fixture gets for itself. A JournalFile is made by create() or taken over from an earlier
// run, holds its journal while the object lives, and turns it into a recording with keep().
// kept_games() then reads the directory back, which is how the tests see a journal pass from held
// to unfinished, or from journal to recording. Start times are passed in as fixed seconds, so file
// names and their order can be foretold.
class JournalStore : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number and the test's name keep tests running side by side out of each
        // other's directories.
        root_ = fs::temp_directory_path() /
                ("korvane-store-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left the same name behind, since process numbers come
        // round again.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Named but not made: create() has to make both levels itself, and a test that wants files
        // there first goes through touch().
        dir_ = (root_ / "state" / "korvane").string();
    }
    void TearDown() override { fs::remove_all(root_); }

    // Nothing holds a file made this way, so one named .journal is listed as an unfinished game at
    // once.
    void touch(const std::string& name, const std::string& text = "adapter vga\n") {
        fs::create_directories(dir_);
        std::ofstream(dir_ + "/" + name) << text;
    }

    // Keeps the order kept_games() gives and puts the state after the name, so one comparison
    // checks the order, the names and which games are unfinished.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const KeptGame& g : kept_games(dir_)) {
            out.push_back(fs::path(g.path).filename().string() +
                          (g.unfinished ? " unfinished" : ""));
        }
        return out;
    }

    fs::path root_;
    std::string dir_;
};

// The mask drops the file type bits, leaving permissions to compare with octal values. If stat
// fails, the zeroed struct makes the result 0.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// A file that cannot be opened reads as empty text, so a comparison with the expected content
// fails.
std::string text_of(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StateDirectory, XdgStateHomeWhenAbsoluteElseHome) {
    const char* saved_state = std::getenv("XDG_STATE_HOME");
    const char* saved_home = std::getenv("HOME");
    // Copied before the loop, because setenv and unsetenv may invalidate what getenv returned.
    // Afterwards the old pointers serve just to tell unset from empty.
    const std::string state = saved_state ? saved_state : "";
    const std::string home = saved_home ? saved_home : "";
    struct Case {
        const char* state;  // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/s", "/h", "/s/korvane"},
        {"", "/h", "/h/.local/state/korvane"},
        {"relative/dir", "/h", "/h/.local/state/korvane"},
        {nullptr, "/h", "/h/.local/state/korvane"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        c.state ? setenv("XDG_STATE_HOME", c.state, 1) : unsetenv("XDG_STATE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(state_directory(), c.expected) << (c.state ? c.state : "(unset)");
    }
    // The environment belongs to the whole process, so later tests would otherwise see the last
    // case's values.
    saved_state ? setenv("XDG_STATE_HOME", state.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    saved_home ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST_F(JournalStore, AJournalIsPrivateAndHeldUntilItsGameEnds) {
    std::string error;
    {
        // The inner block ends this object's life, which stands in for the end of the process that
        // held the journal.
        JournalFile journal;
        ASSERT_TRUE(journal.create(dir_, 1797760418, error)) << error;
        EXPECT_EQ(mode_of(dir_), 0700u);
        EXPECT_EQ(mode_of((root_ / "state").string()), 0700u);
        EXPECT_EQ(mode_of(journal.path()), 0600u);
        // The name is the start time in UTC and the process number: 1797760418 is 09:53:38 on 20
        // December 2026.
        EXPECT_EQ(fs::path(journal.path()).filename().string(),
                  "2026-12-20_095338_" + std::to_string(getpid()) + ".journal");
        // A game in progress is nobody else's to list or take.
        EXPECT_TRUE(names().empty());
        JournalFile other;
        // Starts non-empty so that the check below proves take_over() clears it, rather than
        // leaving it alone.
        std::string why = "unset";
        EXPECT_FALSE(other.take_over(journal.path(), why));
        EXPECT_EQ(why, "");  // no fault of the file's: it is in use
        // Opening truncates the existing file in place, so the journal keeps its identity and its
        // holder.
        std::ofstream(journal.path()) << "adapter vga\n";
    }
    // Its process gone, the journal is an unfinished game, for one taker.
    const std::vector<KeptGame> games = kept_games(dir_);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_TRUE(games[0].unfinished);
    // The file was written a moment ago, so the start has to come from the game's own time and not
    // from the file's.
    EXPECT_EQ(games[0].started, 1797760418);
    JournalFile first;
    JournalFile second;
    std::string why;
    ASSERT_TRUE(first.take_over(games[0].path, why)) << why;
    // Both objects live in one process, so the hold must also conflict there and not just between
    // processes.
    EXPECT_FALSE(second.take_over(games[0].path, why));
    EXPECT_EQ(why, "");
    EXPECT_TRUE(kept_games(dir_).empty());
}

TEST_F(JournalStore, AGameKeptBecomesARecordingWithItsLastLine) {
    std::string error;
    JournalFile journal;
    ASSERT_TRUE(journal.create(dir_, 1797760418, error)) << error;
    std::ofstream(journal.path()) << "adapter vga\nkey q\n";
    ASSERT_TRUE(journal.keep("# summary level=4 end=quit", error)) << error;
    // After keep(), path() gives the recording's new name, which the checks below rely on.
    EXPECT_EQ(fs::path(journal.path()).extension(), ".rec");
    EXPECT_EQ(text_of(journal.path()), "adapter vga\nkey q\n# summary level=4 end=quit\n");
    EXPECT_EQ(mode_of(journal.path()), 0600u);
    // One entry: the journal does not stay listed beside its recording.
    EXPECT_EQ(names().size(), 1u);
}

TEST_F(JournalStore, NewestFirstOtherFilesLeftAloneAndTheOldestPruned) {
    // Made out of order, so the listing has to sort by the time in the name.
    touch("2026-12-20_100000_7.rec");
    touch("2026-12-21_090000_8.journal");
    touch("2026-12-19_235959_9.rec");
    // Names the program never writes, however close: no games, never pruned.
    const char* others[] = {
        "notes.txt",
        "2026-12-20_100000_7.rec.bak",
        "1-1-1_1-1-1_1.rec",
        " 1- 1- 1_ 1 1 1_1.journal",
        "2026-1-05_100000_7.rec",
        "2026-12-05_10000_7.rec",
        "2026-02-30_100000_7.rec",
        "2026-12-05_250000_7.rec",
        "2026-12-05_100000_07.rec",
        "2026-12-05_100000_-7.rec",
        "2026-12-05_100000_+7.rec",
        "2026-12-05_100000_7 .rec",
        "+2026-12-05_100000_7.rec",
        "2026-12-05_100000_7.REC",
    };
    for (const char* name : others) touch(name);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"2026-12-21_090000_8.journal unfinished",
                                        "2026-12-20_100000_7.rec", "2026-12-19_235959_9.rec"}));
    // Recordings beyond the newest `keep` go; an unfinished game, however
    // old, is the one game that exists nowhere else and stays.
    touch("2026-12-01_080000_6.journal");
    // The newer unfinished game does not use up the one place: the recording of the 20th stays and
    // that of the 19th goes.
    prune_kept_games(dir_, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"2026-12-21_090000_8.journal unfinished",
                                                 "2026-12-20_100000_7.rec",
                                                 "2026-12-01_080000_6.journal unfinished"}));
    for (const char* name : others) EXPECT_TRUE(fs::exists(dir_ + "/" + name)) << name;
}

TEST_F(JournalStore, KeepingTheFiftyFirstGameRemovesTheOldest) {
    // Fifty different days: 0 to 27 give 1 to 28 January, and 28 to 49 give 10 to 31 March.
    for (int i = 0; i < 50; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2026-01-%02d_120000_1.rec", i % 28 + 1);
        touch(i < 28 ? name : "2026-03-" + std::to_string(10 + i - 28) + "_120000_1.rec");
    }
    // An unfinished game older than all of them, said at every start.
    touch("2025-06-01_120000_1.journal");
    ASSERT_EQ(kept_games(dir_).size(), 51u);
    std::string error;
    JournalFile journal;
    ASSERT_TRUE(journal.create(dir_, 1797760418, error)) << error;
    // No call to prune here: keep() itself brings the 51 recordings down to 50, and with the
    // unfinished game 51 entries remain.
    ASSERT_TRUE(journal.keep("# summary level=4 end=quit", error)) << error;
    const std::vector<KeptGame> games = kept_games(dir_);
    ASSERT_EQ(games.size(), 51u);
    EXPECT_EQ(games.front().path, journal.path());
    EXPECT_FALSE(fs::exists(dir_ + "/2026-01-01_120000_1.rec"));
    EXPECT_TRUE(fs::exists(dir_ + "/2026-01-02_120000_1.rec"));
    EXPECT_TRUE(games.back().unfinished);
}

// A state directory that others could open is made the user's alone; one
// that is not the user's is refused (root can make one so here).
TEST_F(JournalStore, TheStateDirectoryIsTheUsersAlone) {
    fs::create_directories(dir_);
    // Set by chmod because the umask would trim the mode of a newly made directory.
    chmod(dir_.c_str(), 0777);
    std::string error;
    JournalFile journal;
    ASSERT_TRUE(journal.create(dir_, 1797760418, error)) << error;
    EXPECT_EQ(mode_of(dir_), 0700u);
    // Giving a directory to another owner takes root, so for other users the test ends here.
    if (geteuid() != 0) return;
    ASSERT_EQ(chown(dir_.c_str(), 65534, 65534), 0);
    JournalFile another;
    EXPECT_FALSE(another.create(dir_, 1797760419, error));
    EXPECT_EQ(error, dir_ + ": not the user's (its owner is 65534)");
}

TEST_F(JournalStore, AStateDirectoryThatCannotBeMadeIsSaid) {
    std::ofstream((root_ / "file").string()) << "not a directory";
    std::string error;
    JournalFile journal;
    EXPECT_FALSE(journal.create((root_ / "file" / "korvane").string(), 0, error));
    // A plain file stands where a parent directory is needed, and the message must carry both the
    // path and the system's reason.
    EXPECT_NE(error.find("file/korvane: Not a directory"), std::string::npos) << error;
    EXPECT_FALSE(make_private_directory((root_ / "file").string(), error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    // The fixture's directory was never made here, and listing it gives no games rather than an
    // error.
    EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace korvane::app
