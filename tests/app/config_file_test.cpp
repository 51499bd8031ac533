// korvane.conf through the real executable: its choices taken by the
// window (seen in the settings a recording starts with, with no display to
// open), the command line winning, --no-config, recordings that state
// their own settings, bad lines and files that are no text refused with 64
// before anything starts, headless runs never reading it; and which of its
// options a terminal takes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "app/host_table.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class ConfigFile : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::temp_directory_path() /
                ("korvane-config-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_ / "config/korvane");
    }
    void TearDown() override { fs::remove_all(home_); }

    std::string file() const { return (home_ / "config/korvane/korvane.conf").string(); }
    void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }

    // Runs korvane with `args` and the file, where no display can be opened.
    testing::Run korvane(std::vector<std::string> args, bool config_home = true) {
        const std::string home = home_.string();
        return testing::run_korvane_as_is(args, [home, config_home] {
            setenv("HOME", home.c_str(), 1);
            if (config_home) {
                setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
            } else {
                setenv("XDG_CONFIG_HOME", "config", 1);  // not absolute: ~/.config
            }
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        });
    }

    // The adapter and mouse-driver lines a window's recording starts with.
    std::string recorded_settings(const std::vector<std::string>& args, bool config_home = true) {
        std::vector<std::string> all = {"--record=game.rec"};
        all.insert(all.end(), args.begin(), args.end());
        const testing::Run run = korvane(all, config_home);
        // No display: the graphics error, after the choices were taken.
        EXPECT_EQ(run.status, 2) << run.err;
        std::ifstream in(run.dir + "/game.rec");
        std::string line;
        std::string settings;
        while (std::getline(in, line)) {
            if (line.rfind("adapter ", 0) == 0 || line.rfind("mouse-driver ", 0) == 0) {
                settings += line + "\n";
            }
        }
        return settings;
    }

    fs::path home_;
};

TEST_F(ConfigFile, ItsChoicesUnderTheCommandLine) {
    // Each run waits out the banner's two seconds: few runs.
    // A later line wins, as on the command line.
    write("# the monitor I had\r\n\nadapter=herc\n  adapter=ega  \r\n\tno-mouse\nscale=2\nmute\n");
    EXPECT_EQ(recorded_settings({}), "adapter ega\nmouse-driver off\n");
    EXPECT_EQ(recorded_settings({"--adapter=herc"}), "adapter herc\nmouse-driver off\n");
    EXPECT_EQ(recorded_settings({"--no-config"}), "adapter vga\nmouse-driver on\n");
    // ~/.config, where XDG_CONFIG_HOME is not absolute.
    fs::create_directories(home_ / ".config/korvane");
    std::ofstream(home_ / ".config/korvane/korvane.conf") << "adapter=ega\n";
    EXPECT_EQ(recorded_settings({}, false), "adapter ega\nmouse-driver on\n");
}

TEST_F(ConfigFile, ARecordingStatesItsOwnSettingsOverTheFiles) {
    const std::string recording = (home_ / "vga.rec").string();
    std::ofstream(recording) << "adapter vga\nmouse-driver on\nwait 100\nkey q\n";
    write("adapter=ega\nno-mouse\n");
    // Replayed in the window, which cannot open here: the graphics error,
    // not a refusal.
    EXPECT_EQ(korvane({"--replay=" + recording}).status, 2);
    const testing::Run refused = korvane({"--replay=" + recording, "--no-mouse"});
    EXPECT_EQ(refused.status, 64);
    EXPECT_EQ(refused.err,
              "korvane: " + recording + " was recorded with a mouse driver, not --no-mouse\n");
}

TEST_F(ConfigFile, ABadLineOrAFileThatIsNoTextIsRefusedBeforeAnythingStarts) {
    struct Case {
        std::string text;
        std::string message;  // after "korvane: FILE"
    } cases[] = {
        {"adapter=ega\nadapter=cga\n", ":2: bad option value: adapter=cga"},
        {"scale=17\n", ":1: bad option value: scale=17"},
        {"# fine\nbogus\n",
         ":2: 'bogus' is not an option the file sets (scale, adapter, mute, no-mouse, "
         "mouse-mapping, contrast)"},
        {"record=/tmp/x\n",
         ":1: 'record' is not an option the file sets (scale, adapter, mute, no-mouse, "
         "mouse-mapping, contrast)"},
        {"--adapter=ega\n", ":1: an option is written without its dashes: --adapter=ega"},
        {"mute=1\n", ":1: mute takes no value"},
        {"adapter\n", ":1: adapter needs a value"},
        {"adapter=ega # mine\n", ":1: bad option value: adapter=ega # mine"},
        {std::string(app::max_config_bytes + 1, '#'),
         ": longer than " + std::to_string(app::max_config_bytes) + " bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        write(c.text);
        const testing::Run run = korvane({"--record=game.rec"});
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.err, "korvane: " + file() + c.message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(run.dir + "/game.rec"));
    }
    EXPECT_EQ(korvane({"--no-config"}).status, 2);
    // A directory, and a FIFO behind a link: refused at once, not waited on.
    fs::remove(file());
    fs::create_directory(file());
    EXPECT_EQ(korvane({}).err, "korvane: " + file() + ": not a regular file\n");
    fs::remove(file());
    const std::string fifo = (home_ / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, file());
    const testing::Run run = korvane({});
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.err, "korvane: " + file() + ": not a regular file\n");
}

TEST_F(ConfigFile, HeadlessRunsNeverReadIt) {
    write("bogus\n");
    const testing::Run run = korvane({"--host=headless", "--script=/dev/null"});
    EXPECT_EQ(run.status, 124) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(korvane({"--host=headless", "--no-config"}).err,
              "korvane: --no-config is not an option of the headless host (try --help)\n");
}

TEST_F(ConfigFile, TheTerminalTakesTheOptionsItHasAndLeavesTheWindowsOwn) {
    write("scale=2\nmute\nadapter=ega\nmouse-mapping=linear\n");
    const std::span<const app::HostRow> hosts = app::native_hosts();
    for (const auto& [host, arguments] :
         {std::pair{"term", std::vector<std::string>{"--adapter=ega", "--mouse-mapping=linear"}},
          {"sdl", {"--scale=2", "--mute", "--adapter=ega", "--mouse-mapping=linear"}}}) {
        SCOPED_TRACE(host);
        app::Options o;
        o.host = app::find_host(hosts, host);
        const app::ConfigFile config = app::read_config(file(), hosts, o);
        EXPECT_EQ(config.error, "");
        EXPECT_EQ(config.arguments, arguments);
    }
}

}  // namespace
}  // namespace korvane
