// Start-up and its ways out: the banner and dots, the graphics failure, each
// allocation failure, and the quit path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/exits.h"
#include "control/startup.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using pc::Adapter;
using testing::EmulatedPc;

const char banner[] = "\nKORVANE Version 0.93\nType ? during game for help....";
const char fatal[] =
    "\nSorry, an error occured, most likely not enough memory\nThe error number was ";

EmulatedPc::Options startup(Adapter adapter, bool mouse, long fail_alloc,
                            const std::string& script) {
    EmulatedPc::Options o;
    o.adapter = adapter;
    o.mouse = mouse;
    o.fail_alloc = fail_alloc;
    o.script = script;
    o.graphics = false;  // the game starts graphics itself
    return o;
}

// Runs the game's main; returns its exit status (main's result when it returns).
int rungame(EmulatedPc& pc) {
    int returned = -1;
    const int status = pc.run([&] { returned = main(); });
    return status == -1 ? returned : status;
}

TEST(Startup, BannerDotsThenGraphicsAndAQuietQuit) {
    EmulatedPc pc(startup(Adapter::vga, true, 0, "key q\n"));
    EXPECT_EQ(rungame(pc), 0);
    EXPECT_EQ(pc.printed(), banner);

    const std::vector<std::string> trace = pc.trace();
    std::vector<std::string> prints;
    std::string graphics;
    for (const std::string& line : trace) {
        if (line.find(" print ") != std::string::npos) prints.push_back(line);
        if (graphics.empty() && line.find(" mode graphics") != std::string::npos) graphics = line;
    }
    EXPECT_EQ(prints, (std::vector<std::string>{"0 print \"\\nKORVANE Version 0.93\"",
                                                "0 print \"\\nType ? during game for help\"",
                                                "250 print \".\"", "750 print \".\"",
                                                "1250 print \".\"", "1750 print \".\""}));
    EXPECT_EQ(graphics.substr(0, graphics.find(' ')), "2000");
    // Back in text mode at the end, with nothing printed on the way out.
    const std::vector<std::string> events = pc.events();
    ASSERT_FALSE(events.empty());
    const auto text = std::find(events.rbegin(), events.rend(), "mode text");
    ASSERT_NE(text, events.rend());
}

TEST(Startup, NoAdapterPrintsTheGraphicsProblemAndFails) {
    EmulatedPc pc(startup(Adapter::none, true, 0, ""));
    EXPECT_EQ(rungame(pc), 2);
    EXPECT_EQ(pc.printed(), std::string(banner) +
                                "Graphics Problem: this version requires VGA,EGA, or Hercules" +
                                fatal + "304");
}

TEST(Startup, EachAllocationFailureHasItsNumber) {
    struct Case {
        long fail;
        bool mouse;
        int errnum;  // 0: no failure, the game runs to the quit key
    };
    const Case cases[] = {
        {1, true, 301},  // the live record
        {2, true, 303},  // the take-back copy
        {3, true, 302},  // the mouse hit map, last
        {3, false, 0},   // no mouse, no hit map: nothing third to fail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fail " << c.fail << " mouse " << c.mouse);
        EmulatedPc pc(startup(Adapter::ega, c.mouse, c.fail, "wait 2500\nkey Q\n"));
        if (c.errnum == 0) {
            EXPECT_EQ(rungame(pc), 0);
            EXPECT_EQ(pc.printed(), banner);
            continue;
        }
        EXPECT_EQ(rungame(pc), 2);
        EXPECT_EQ(pc.printed(), std::string(banner) + fatal + std::to_string(c.errnum));
        // Graphics is closed before the error lines are printed.
        const std::vector<std::string> events = pc.events();
        const auto text = std::find(events.begin(), events.end(), "mode text");
        const auto error = std::find_if(events.begin(), events.end(), [](const std::string& e) {
            return e.find("Sorry, an error occured") != std::string::npos;
        });
        EXPECT_LT(text, error);
    }
}

TEST(Startup, FinishedGameSaysGoodbyeWithStatusOne) {
    EmulatedPc pc(startup(Adapter::herc, false, 0, ""));
    EXPECT_EQ(pc.run([] { nicequit(); }), 1);
    EXPECT_EQ(pc.printed(), "\nThanks for playing");
}

}  // namespace
}  // namespace korvane
