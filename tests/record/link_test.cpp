// Recorded games as links: what the page makes (raw deflate, base64url, in
// the fragment) reads back to the very script, the executable replays it
// as it replays the file, and a link damaged, cut short, swollen or not a
// game's is refused with its reason, never half read.
#include "record/link.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/script.h"
#include "tests/support/run_korvane.h"

namespace korvane::recording {
namespace {

std::string fixture() {
    std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/tests/scripts/fixtures/recorded-game.rec");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameLink, ReadsBackToTheScriptItHolds) {
    const std::string script = fixture();
    ASSERT_GT(script.size(), 500u);
    const std::string link = link_of_script(script, "https://korvane.example/play/?adapter=vga");
    EXPECT_EQ(link.rfind("https://korvane.example/play/?adapter=vga#replay=", 0), 0u);
    EXPECT_LT(link.size(), script.size());
    const std::string data = link.substr(link.find("#replay=") + 8);
    EXPECT_EQ(data.find_first_of("+/="), std::string::npos);  // base64url, no padding
    std::string error;
    EXPECT_EQ(script_of_link(link, error), script) << error;
    // An address with a scheme, or the fragment alone; never a file's name.
    const std::pair<const char*, bool> names[] = {
        {"https://korvane.example/play/#replay=x", true},
        {"file:///home/p/korvane/index.html#replay=x", true},
        {"http+x.1-y://h#replay=x", true},
        {"#replay=x", true},
        {"game.rec", false},
        {"run/game#replay=1.rec", false},
        {"C:/games/game#replay=1.rec", false},
        {"my game:1#replay=x", false},
        {"1http://x/#replay=x", false},
        {"x/http://h#replay=x", false},
        {"http://x/?adapter=vga", false},
    };
    for (const auto& [name, is_link] : names) EXPECT_EQ(is_game_link(name), is_link) << name;

    // As the browser's CompressionStream('deflate-raw') and base64url make it.
    const std::optional<std::string> made_by_a_browser = script_of_link(
        "http://127.0.0.1:8000/"
        "#replay=S0xJLChJLVJITU_kys0vLU7VTSnKLEstUshPS-MqT8wsUTAyNTDgyk6tVCjkAgA",
        error);
    EXPECT_EQ(made_by_a_browser, "adapter ega\nmouse-driver off\nwait 2500\nkey q\n") << error;
}

TEST(GameLink, RefusedWithItsReason) {
    const std::string good = link_of_script(fixture(), "http://x/");
    const std::size_t data = good.find("#replay=") + 8;
    std::string flipped = good;
    flipped[data + 40] = flipped[data + 40] == 'A' ? 'B' : 'A';
    // More than a script may hold, packed small.
    const std::string huge = link_of_script(std::string(max_script_bytes + 1, '#'), "http://x/");
    struct Case {
        std::string link;
        std::string error;
    } cases[] = {
        {"http://x/?adapter=vga", "it is no link to a recorded game (no #replay=)"},
        {"http://x/#replay=", "the link is damaged: its recording is not base64url"},
        {"http://x/#replay=abc$def", "the link is damaged: its recording is not base64url"},
        {good.substr(0, good.size() - 12), "the link is cut short: its recording stops part-way"},
        {good + "AAAA", "the link is damaged: it goes on past its recording"},
        {huge, "the link holds more than a recording may (1048576 bytes)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(script_of_link(c.link, error)) << c.link.substr(0, 60);
        EXPECT_EQ(error, c.error) << c.link.substr(0, 60);
    }
    // A flipped character mostly spoils the stream; where it still unpacks,
    // the script that comes out is not the game's.
    std::string error;
    const std::optional<std::string> spoiled = script_of_link(flipped, error);
    EXPECT_TRUE(!spoiled || *spoiled != fixture()) << error;
}

TEST(GameLink, TheExecutableReplaysALinkAsItsFile) {
    const std::string script = fixture();
    const testing::Run from_file = testing::run_korvane(script);
    const std::string link = link_of_script(script, "http://127.0.0.1:8000/");
    const testing::Run from_link = testing::run_korvane_as_is(
        {"--host=headless", "--frozen-time", "--script=" + link, "--trace=run.trace"});
    EXPECT_EQ(from_link.status, from_file.status) << from_link.err;
    std::ifstream in(from_link.dir + "/run.trace");
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);)
        events.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(events, from_file.events);
    EXPECT_GT(events.size(), 20u);

    // A recording whose file name holds "#replay=" is a file all the same,
    // even one named as an address would be.
    for (const std::string name : {"run/game#replay=1.rec", "file:game#replay=1.rec"}) {
        const testing::Run named = testing::run_korvane_as_is(
            {"--host=headless", "--frozen-time", "--script=" + name}, [&script, &name] {
                std::filesystem::create_directory("run");
                std::ofstream(name) << script;
            });
        EXPECT_EQ(named.status, from_file.status) << name << ": " << named.err;
        EXPECT_EQ(named.err, "") << name;
    }

    const testing::Run cut = testing::run_korvane_as_is(
        {"--host=headless", "--script=" + link.substr(0, link.size() - 30)});
    EXPECT_EQ(cut.status, 64);
    EXPECT_EQ(cut.err,
              "korvane: the link cannot be replayed: the link is cut short: its recording stops "
              "part-way\n");
    const std::string foreign = link_of_script("version 0.90\n" + script, "http://x/");
    const testing::Run old = testing::run_korvane_as_is({"--host=headless", "--script=" + foreign});
    EXPECT_EQ(old.status, 64);
    EXPECT_NE(old.err.find("the link was recorded by KORVANE 0.90, whose play differs"),
              std::string::npos)
        << old.err;
}

}  // namespace
}  // namespace korvane::recording
