// Reading every kind of recording in one place: what each kind may hold,
// the journal's cut last line and its settings, one size limit for all
// (links too), the messages naming what was read, and a link told from a
// file that only looks like one.
#include "record/reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "record/link.h"

namespace korvane::recording {
namespace {

constexpr const char* settings = "version 0.93\nadapter vga\nmouse-driver on\n";

TEST(Reader, EachKindHoldsWhatItMay) {
    struct Case {
        std::string text;
        Reading what;
        std::string error;  // empty: read
        std::string kept;   // the text as read, when read
    };
    const std::string game = std::string(settings) + "wait 2500\nkey g\n";
    const Case cases[] = {
        {"wait 10\nshot a.png\ntext hi\n", Reading::script, "", "wait 10\nshot a.png\ntext hi\n"},
        {"wait 10\nshot a.png\n", Reading::recording, "kept:2: ", ""},
        {game, Reading::recording, "", game},
        {game, Reading::journal, "", game},
        // The recorder ends every line: one without its newline was cut short.
        {game + "mous", Reading::journal, "", game},
        {game + "wait 1", Reading::journal, "", game},
        // A recording need not state its settings; a game's journal does.
        {"wait 10\nkey q\n", Reading::recording, "", "wait 10\nkey q\n"},
        {"wait 10\nkey q\n", Reading::journal,
         "kept: no game's journal (it states no adapter and mouse driver)", ""},
        {"wait 10\nmous", Reading::recording, "kept:2: ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Recording r = read_text(c.text, "kept", c.what);
        EXPECT_EQ(r.name, "kept");
        if (c.error.empty()) {
            EXPECT_TRUE(r.ok()) << r.script.error;
            EXPECT_EQ(r.text, c.kept);
        } else {
            EXPECT_EQ(r.script.error.substr(0, c.error.size()), c.error) << r.script.error;
        }
    }
}

// A fresh directory of the test's own, the current one while it runs.
class ReaderFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("korvane-reader-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        was_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(was_);
        std::filesystem::remove_all(dir_);
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir_;
    std::filesystem::path was_;
};

TEST_F(ReaderFiles, OneLimitForEveryKindAndLinksToo) {
    const std::string huge(max_script_bytes + 1, '#');
    const std::string limit = ": longer than " + std::to_string(max_script_bytes) + " bytes";
    for (const Reading what : {Reading::script, Reading::recording, Reading::journal}) {
        const std::string path = write("huge", huge);
        EXPECT_EQ(read_file(path, what).script.error, path + limit);
        EXPECT_EQ(read_text(huge, "the kept game", what).script.error, "the kept game" + limit);
    }
    const Recording link = read_source(link_of_script(huge, "http://x/"), Reading::script);
    EXPECT_EQ(link.script.error,
              "the link cannot be replayed: the link holds more than a "
              "recording may (1048576 bytes)");
    // Exactly at the limit is within it.
    std::string full;
    while (full.size() < max_script_bytes) full += "#\n";
    EXPECT_EQ(full.size(), max_script_bytes);
    EXPECT_TRUE(read_text(full, "x", Reading::script).ok());
}

TEST_F(ReaderFiles, ALinkIsReadAsARecordingUnlessAFileHasItsName) {
    const std::string game = std::string(settings) + "wait 2500\nkey q\n";
    const Recording link = read_source(link_of_script(game, "http://x/"), Reading::script);
    EXPECT_TRUE(link.ok()) << link.script.error;
    EXPECT_EQ(link.name, "the link");
    EXPECT_EQ(link.text, game);
    // A link may hold no more than the recorder writes, whichever option names it.
    const Recording shot =
        read_source(link_of_script("wait 10\nshot x.png\n", "http://x/"), Reading::script);
    EXPECT_EQ(shot.script.error.substr(0, 11), "the link:2:") << shot.script.error;

    // A name that reads as a link (the fragment alone) but names a file.
    write("#replay=AAAA", "wait 10\nshot a.png\n");
    const Recording file = read_source("#replay=AAAA", Reading::script);
    EXPECT_TRUE(file.ok()) << file.script.error;
    EXPECT_EQ(file.name, "#replay=AAAA");
    EXPECT_EQ(read_source("#replay=BBBB", Reading::script).name, "the link");

    const std::string missing = (dir_ / "nowhere.rec").string();
    EXPECT_EQ(read_source(missing, Reading::recording).script.error,
              missing + ": No such file or directory");
}

}  // namespace
}  // namespace korvane::recording
