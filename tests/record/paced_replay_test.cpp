// A script replayed in a window at its pace: the shots its lines ask for show
// the game as the window does, and are written like any other output.
#include "record/paced_replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "headless/headless_host.h"
#include "machine/machine.h"
#include "pc/conio.h"
#include "pc/timer.h"
#include "record/script.h"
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

}  // namespace
}  // namespace korvane::testing
