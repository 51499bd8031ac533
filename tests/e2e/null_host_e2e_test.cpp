// The null host, run by the executable from its row of the host table: the
// game runs on it up to its first wait for input exactly as on the headless
// host, and the wrappers every host takes (the trace, the screenshot) work
// on it as on any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(NullHostE2e, RunsTheGameToItsFirstWaitForInputAsTheHeadlessHostDoes) {
    const testing::Run null_run =
        testing::run_korvane_as_is({"--host=null", "--trace=trace.txt", "--screenshot=end.png"});
    ASSERT_EQ(null_run.status, 0) << null_run.err;
    EXPECT_EQ(null_run.err, "");
    const std::vector<std::string> trace = lines_of(null_run.dir + "/trace.txt");
    // The banner, the start-up dots, the board with its first message.
    ASSERT_GT(trace.size(), 8u);
    EXPECT_EQ(trace.back(), trace.back().substr(0, trace.back().find(' ')) + " exit 0");

    // The headless host ended at the same poll, the one after the game's
    // first idle poll (which moves its clock by 1 ms), runs the same game.
    const std::uint64_t waited = std::stoull(trace.back()) + 1;
    const testing::Run headless =
        testing::run_korvane("wait " + std::to_string(waited) + "\nend 0\n");
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(null_run.out, headless.out);
    std::vector<std::string> events;
    for (const std::string& line : trace) events.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(events, headless.events);
    EXPECT_NE(std::find(events.begin(), events.end(), "mode graphics vga"), events.end());
    EXPECT_EQ(testing::read_png(null_run.dir + "/end.png").rgb,
              testing::read_png(headless.screenshot).rgb);
}

}  // namespace
}  // namespace korvane
