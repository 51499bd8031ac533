// A script replayed in a window at its pace: the shots its lines ask for show
// the game as the window does, and are written like any other output.
#include "record/paced_replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "machine/machine.h"
#include "pc/conio.h"
#include "pc/timer.h"
#include "record/script.h"
#include "tests/support/answer_log.h"
#include "tests/support/run_korvane.h"
#include "tests/support/simulated_window.h"

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

// The banner's first line on the text page, then a pause.
int banner() {
    printf("KORVANE");
    delay(300);
    return 0;
}

TEST(PacedReplay, TheScriptsShotsShowTheGame) {
    const fs::path shot =
        fs::temp_directory_path() / ("korvane-replay-shot-" + std::to_string(::getpid()) + ".png");
    recording::ScriptResult script =
        recording::parse_script("wait 100\nshot " + shot.string() + "\n", "replay");
    ASSERT_TRUE(script.ok()) << script.error;
    headless::HeadlessOptions h;
    h.script = std::move(script.events);
    headless::HeadlessHost replayed(std::move(h));
    SimulatedWindow window({}, 1700000000, 0);
    recording::PacedReplay replay(replayed, window);

    pc::MachineConfig config;
    config.echo = false;
    pc::power_on(replay, config);
    EXPECT_EQ(pc::run_program(banner), 0);
    pc::power_off();
    EXPECT_TRUE(replayed.finish()) << replayed.error();

    // The text page: 640 x 400, the banner's letters in grey on black.
    const Image image = read_png(shot.string());
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 400);
    int grey = 0;
    for (unsigned rgb : image.rgb) grey += rgb == 0xAAAAAAu;
    EXPECT_GT(grey, 50);
    fs::remove(shot);
}

int game() {
    return korvane::main();
}

// A recording that stops where the game waits for a key (a game shared in
// progress) waits there for the viewer, saying so once, however long it
// takes; where keys do not end the replay, the used-up script ends it.
TEST(PacedReplay, AtTheRecordingsEndTheViewerEndsIt) {
    const recording::ScriptResult script = recording::parse_script(
        "adapter vga\nmouse-driver off\ncalendar 1700000000\nwait 2100\nreal 2100\nkey h\n",
        "replay");
    ASSERT_TRUE(script.ok()) << script.error;
    for (const bool keys_end_it : {true, false}) {
        SCOPED_TRACE(keys_end_it ? "the window" : "the page");
        headless::HeadlessOptions h;
        h.script = script.events;
        h.calendar = script.calendar;
        headless::HeadlessHost replayed(std::move(h));
        // The viewer's key comes long after the minute a script may poll on.
        SimulatedWindow window({key_at(300000, 'x')}, 1700000000, 0);
        int said = 0;
        recording::PacedReplay replay(replayed, window, keys_end_it, [&said] { ++said; });

        const int status = run_logged(replay, game, pc::Adapter::vga, false).status;
        if (keys_end_it) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(said, 1);
            EXPECT_GE(window.millis(), 300000u);
        } else {
            EXPECT_EQ(status, headless::exhausted_status);
            EXPECT_EQ(said, 0);
        }
    }
}

}  // namespace
}  // namespace korvane::testing
