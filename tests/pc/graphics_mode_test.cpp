// The graphics start, the adapters it can find, and the switches between
// graphics and text mode with what they leave behind.
#include <gtest/gtest.h>

#include <string>

#include "headless/headless_host.h"
#include "pc/conio.h"
#include "pc/graphics.h"
#include "tests/pc/screen_probe.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using pc::Adapter;
using testing::EmulatedPc;

// Machines with different adapters are started in text mode, taken into graphics by the usual
// driver registration and initgraph, and switched back and forth. After each step the tests
// compare what the program can ask for, what the host is given to show, and the trace of mode
// changes. A failed start must leave text mode active, and a return to graphics must bring a blank
// screen with default settings. The error result is cleared by reading it, so a start's outcome
// can be read only once.
EmulatedPc::Options text_start(Adapter adapter) {
    EmulatedPc::Options o;
    o.adapter = adapter;
    o.graphics = false;
    return o;
}

// Registers both drivers and lets DETECT choose between them. The value returned has already been
// taken from graphresult, so a caller that asks again gets grOk even after a failure.
int start_graphics(int* mode = nullptr) {
    int driver = DETECT;
    int m = -1;
    registerbgidriver(&Herc_driver);
    registerbgidriver(&EGAVGA_driver);
    initgraph(&driver, &m, "");
    if (mode) *mode = m;
    return graphresult();
}

TEST(GraphicsStart, EachAdapterInItsHighestMode) {
    struct Case {
        Adapter adapter;
        int maxx, maxy, xasp, yasp, mode;
        const char* trace;
    };
    // maxx and maxy are the last valid coordinates, not sizes. The aspect pair gives the pixel
    // shape: with 7750 to 10000, a circle of x radius 100 needs a y radius of about 77.
    const Case cases[] = {
        {Adapter::vga, 639, 479, 10000, 10000, VGAHI, "mode graphics vga"},
        {Adapter::ega, 639, 349, 7750, 10000, EGAHI, "mode graphics ega"},
        {Adapter::herc, 719, 347, 7500, 10000, HERCMONOHI, "mode graphics herc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        EmulatedPc pc(text_start(c.adapter));
        int mode = -1;
        EXPECT_EQ(start_graphics(&mode), grOk);
        EXPECT_EQ(graphresult(), grOk);
        EXPECT_TRUE(pc::graphics_active());
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(getgraphmode(), c.mode);
        EXPECT_EQ(getmaxx(), c.maxx);
        EXPECT_EQ(getmaxy(), c.maxy);
        int xasp = 0, yasp = 0;
        getaspectratio(&xasp, &yasp);
        EXPECT_EQ(xasp, c.xasp);
        EXPECT_EQ(yasp, c.yasp);
        // The text start leaves no line in the trace, so the mode change is the single event.
        EXPECT_EQ(pc.events(), std::vector<std::string>{c.trace});
        const host::Screen s = pc::current_screen();
        EXPECT_EQ(s.width, c.maxx + 1);
        EXPECT_EQ(s.height, c.maxy + 1);
        // A null text page tells the host that this is a graphics screen.
        EXPECT_EQ(s.text, nullptr);
        EXPECT_EQ(s.palette[0], 0x000000u);
        // White is the drawing colour of each adapter: entry 1 on the two-colour Hercules, entry
        // 15 on the others.
        EXPECT_EQ(s.palette[c.adapter == Adapter::herc ? 1 : 15], 0xFFFFFFu);
        if (c.adapter != Adapter::herc) {
            EXPECT_EQ(s.palette[1], 0x0000AAu);
            EXPECT_EQ(s.palette[7], 0xAAAAAAu);
        }
    }
}

TEST(GraphicsStart, FailsWithoutAnAdapterADisplayOrARegisteredDriver) {
    {
        EmulatedPc pc(text_start(Adapter::none));
        EXPECT_NE(start_graphics(), grOk);
        EXPECT_EQ(graphresult(), grOk);  // reading the result cleared it
        EXPECT_FALSE(pc::graphics_active());
        EXPECT_TRUE(pc.events().empty());
    }
    {
        // The adapter is there, but its driver was not registered.
        EmulatedPc pc(text_start(Adapter::herc));
        registerbgidriver(&EGAVGA_driver);
        int driver = DETECT, mode = 0;
        // Detection must not fall back to the registered EGA/VGA driver when the adapter found is
        // a Hercules.
        initgraph(&driver, &mode, "");
        EXPECT_NE(graphresult(), grOk);
        EXPECT_FALSE(pc::graphics_active());
    }
}

TEST(GraphicsStart, NoDisplayMeansNoGraphics) {
    headless::HeadlessOptions h;
    h.display = false;
    headless::HeadlessHost host(h);
    // The machine is powered on by hand here because the host needs its display option turned off.
    // The checks are EXPECTs, which carry on after a failure, so power_off is still reached while
    // the host exists.
    pc::power_on(host, pc::MachineConfig{});
    EXPECT_NE(start_graphics(), grOk);
    EXPECT_FALSE(pc::graphics_active());
    EXPECT_FALSE(host.display_open());
    pc::power_off();
}

TEST(GraphicsModes, TextAndBackClearsTheScreenAndResetsTheSettings) {
    EmulatedPc pc;
    setfillstyle(HATCH_FILL, 1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    moveto(100, 100);
    bar(0, 0, 50, 50);
    // Without something drawn first, the blank screen after the switch would prove nothing.
    ASSERT_FALSE(testing::drawn_box().empty());

    const int mode = getgraphmode();
    restorecrtmode();
    EXPECT_FALSE(pc::graphics_active());
    restorecrtmode();  // already in text mode: no second trace line
    setgraphmode(mode);
    EXPECT_TRUE(pc::graphics_active());
    EXPECT_TRUE(testing::drawn_box().empty());

    // Defaults again: solid fill in white, left/top text of size 1 at 0,0.
    bar(10, 10, 11, 11);
    // Colour 15 at both corners shows that the hatch in colour 1 set before the switch is gone.
    EXPECT_EQ(pc.pixel(10, 10), 15);
    EXPECT_EQ(pc.pixel(11, 11), 15);
    // The trace gives position and size, so "0 0 1" shows that the move to 100,100 and the size of
    // 3 were both reset.
    outtext("x");
    EXPECT_EQ(pc.events(),
              (std::vector<std::string>{"mode text", "mode graphics vga", "outtext 0 0 1 \"x\""}));
}

TEST(GraphicsModes, ClosegraphEndsGraphicsAndClosesTheDisplay) {
    EmulatedPc pc;
    // The cast to a reference throws if the attached host is of another kind, which fails the test
    // at once.
    auto& host = dynamic_cast<headless::HeadlessHost&>(pc::attached_host());
    EXPECT_TRUE(host.display_open());
    restorecrtmode();
    closegraph();  // text mode already: the display closes, no mode change
    EXPECT_FALSE(host.display_open());
    EXPECT_FALSE(pc::graphics_active());
    EXPECT_EQ(pc.events(), std::vector<std::string>{"mode text"});
    // The text page is what is shown now.
    const host::Screen s = pc::current_screen();
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 400);
    EXPECT_NE(s.text, nullptr);
}

// Going back to text mode from graphics sets the text mode, which clears
// the text page (the cursor home); without graphics on, nothing is set and
// the page keeps what it had. What was printed stays printed either way.
TEST(GraphicsModes, LeavingGraphicsClearsTheTextPageAFailedStartKeepsIt) {
    struct Case {
        const char* what;
        Adapter adapter;
        void (*leave)();
        bool cleared;
    };
    const Case cases[] = {
        {"restorecrtmode from graphics", Adapter::vga, restorecrtmode, true},
        {"closegraph from graphics", Adapter::ega, closegraph, true},
        {"restorecrtmode after a failed start", Adapter::none, restorecrtmode, false},
        {"closegraph after a failed start", Adapter::none, closegraph, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmulatedPc pc(text_start(c.adapter));
        printf("\nKORVANE banner");
        start_graphics();
        c.leave();
        c.leave();  // once in text mode, a second time changes nothing
        printf("after");
        const std::string first = c.cleared ? "after" : "";
        const std::string second = c.cleared ? "" : "KORVANE bannerafter";
        EXPECT_EQ(pc.text_row(1).substr(0, 20), first + std::string(20 - first.size(), ' '));
        EXPECT_EQ(pc.text_row(2).substr(0, 20), second + std::string(20 - second.size(), ' '));
        EXPECT_EQ(pc.printed(), "\nKORVANE bannerafter");
    }
}

TEST(GraphicsModes, DrawingInTextModeLeavesTheFramebufferAlone) {
    EmulatedPc pc;
    restorecrtmode();
    setfillstyle(SOLID_FILL, 15);
    bar(0, 0, 10, 10);
    moveto(0, 0);
    // Text drawn in text mode is not traced either, so the mode change stays the only event.
    outtext("hidden");
    EXPECT_EQ(pc.pixel(0, 0), 0);
    EXPECT_EQ(pc.events(), std::vector<std::string>{"mode text"});
}

}  // namespace
}  // namespace korvane
