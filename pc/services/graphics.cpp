// The graphics library of the emulated PC: adapter detection, the graphics
// start and the text-mode switches, the drawing state and the drawing
// operations over the framebuffer.
#include "pc/graphics.h"

#include <string>

#include "machine/patterns.h"
#include "machine/quote.h"
#include "machine/state.h"

namespace korvane {

// Keeps the graphics library's state in the machine's video record and draws into its framebuffer.
// A start needs a registered driver and an open display before enter_graphics sets the adapter's
// mode. The drawing calls do nothing while graphics are off, and after changing pixels they report
// the box they touched, so the host gets the new picture. Most failures are left in the video
// state's result, for graphresult to collect.
const BgiDriver Herc_driver{"Herc"};
const BgiDriver EGAVGA_driver{"EGAVGA"};

namespace {

using pc::Adapter;
using pc::machine;

// xasp over yasp is the pixel's width to height ratio: with 7750 and 10000, a circle 100 pixels
// wide in radius needs a vertical radius of 77.
struct AdapterMode {
    int driver;
    int mode;
    int width;
    int height;
    int xasp;
    int yasp;
};

AdapterMode mode_of(Adapter adapter) {
    switch (adapter) {
        case Adapter::ega:
            return {EGA, EGAHI, 640, 350, 7750, 10000};
        case Adapter::herc:
            return {HERCMONO, HERCMONOHI, 720, 348, 7500, 10000};
        case Adapter::vga:
        // No adapter shares the VGA figures, so getaspectratio has an answer even before a
        // successful start.
        case Adapter::none:
            break;
    }
    return {VGA, VGAHI, 640, 480, 10000, 10000};
}

// Also serves as a bit mask in setfillstyle, so it has to stay one less than a power of two.
std::uint8_t highest_colour() {
    return machine().video.adapter == Adapter::herc ? 1 : 15;
}

// Enters the adapter's mode: screen cleared, drawing settings at their
// defaults, `mode graphics ...` traced.
void enter_graphics() {
    // The caller sets the adapter first: the size, the mode number and the default fill colour all
    // follow from it.
    pc::VideoState& v = machine().video;
    const AdapterMode m = mode_of(v.adapter);
    v.mode = m.mode;
    v.screen.resize(m.width, m.height);
    // Both boards describe what the old screen showed, so they are emptied along with it.
    v.labels.clear();
    v.ellipses.clear();
    v.fill = {SOLID_FILL, highest_colour()};
    v.horiz = LEFT_TEXT;
    v.vert = TOP_TEXT;
    v.text_size = 1;
    v.x = 0;
    v.y = 0;
    v.active = true;
    pc::picture_changed();
    pc::trace(std::string("mode graphics ") + pc::adapter_name(v.adapter));
}

// Back to text mode from graphics: setting the text mode clears the text
// page, as a PC's mode set does. Without graphics on there is no mode to
// set, and the page stays as it is.
void leave_graphics() {
    pc::Machine& m = machine();
    pc::VideoState& v = m.video;
    // The display stays open and initialised stays set, which lets setgraphmode return to graphics
    // later.
    if (!v.active) return;
    v.active = false;
    m.text.clear();
    pc::picture_changed();
    pc::trace("mode text");
}

}  // namespace

int registerbgidriver(const BgiDriver* driver) {
    pc::VideoState& v = machine().video;
    // Drivers are told apart by address, so a copy holding the same name is refused.
    if (driver == &Herc_driver) {
        v.herc_registered = true;
        return HERCMONO;
    }
    if (driver == &EGAVGA_driver) {
        v.egavga_registered = true;
        return VGA;
    }
    return grInvalidDriver;
}

// The values passed in through graphdriver and graphmode are not read; the configured adapter
// decides. On failure graphdriver receives the error code and graphmode is left alone.
void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/) {
    pc::Machine& p = machine();
    pc::VideoState& v = p.video;
    const Adapter adapter = p.config.adapter;
    const bool registered = adapter == Adapter::herc ? v.herc_registered : v.egavga_registered;
    if (adapter == Adapter::none || !registered) {
        v.result = grNotDetected;
        if (graphdriver) *graphdriver = grNotDetected;
        return;
    }
    // A display still open from an earlier start is reused.
    if (!p.display_open && !p.host->open_display()) {
        v.result = grNotDetected;
        if (graphdriver) *graphdriver = grNotDetected;
        return;
    }
    p.display_open = true;
    v.adapter = adapter;
    v.initialised = true;
    v.result = grOk;
    enter_graphics();
    if (graphdriver) *graphdriver = mode_of(adapter).driver;
    if (graphmode) *graphmode = v.mode;
}

int graphresult() {
    pc::VideoState& v = machine().video;
    // Reading the result resets it, so a second call in a row returns grOk.
    const int result = v.result;
    v.result = grOk;
    return result;
}

int getmaxx() {
    return machine().video.screen.width - 1;
}
int getmaxy() {
    return machine().video.screen.height - 1;
}

void getaspectratio(int* xasp, int* yasp) {
    const AdapterMode m = mode_of(machine().video.adapter);
    if (xasp) *xasp = m.xasp;
    if (yasp) *yasp = m.yasp;
}

void setfillstyle(int pattern, int color) {
    pc::VideoState& v = machine().video;
    if (!pc::known_pattern(pattern)) {
        v.result = grError;
        return;
    }
    v.fill.pattern = pattern;
    // The colour is masked, not clamped: with 15 as the highest, 20 becomes 4.
    v.fill.colour = static_cast<std::uint8_t>(color & highest_colour());
}

void fillellipse(int x, int y, int xradius, int yradius) {
    pc::VideoState& v = machine().video;
    if (!v.active) return;
    // The ellipse board is called before the pixels change and again afterwards, so these calls
    // must stay on either side of the drawing.
    v.ellipses.drawing(v.screen, x, y, xradius, yradius);
    pc::draw_ellipse(v.screen, x, y, xradius, yradius, highest_colour(), &v.fill);
    v.ellipses.drawn(v.screen, x, y, xradius, yradius, v.fill.pattern, v.fill.colour,
                     highest_colour());
    pc::picture_changed(pc::ScreenBox::corners(x - xradius, y - yradius, x + xradius, y + yradius));
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    pc::VideoState& v = machine().video;
    if (!v.active) return;
    pc::draw_arc(v.screen, x, y, stangle, endangle, xradius, yradius, highest_colour());
    // The box is that of the whole ellipse, even when only a short arc was drawn.
    pc::picture_changed(pc::ScreenBox::corners(x - xradius, y - yradius, x + xradius, y + yradius));
}

void bar(int left, int top, int right, int bottom) {
    pc::VideoState& v = machine().video;
    if (!v.active) return;
    pc::fill_rect(v.screen, left, top, right, bottom, v.fill);
    pc::picture_changed(pc::ScreenBox::corners(left, top, right, bottom));
}

void settextjustify(int horiz, int vert) {
    pc::VideoState& v = machine().video;
    // One bad value rejects the pair, and both old settings stay.
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
        v.result = grError;
        return;
    }
    v.horiz = horiz;
    v.vert = vert;
}

void settextstyle(int /*font*/, int /*direction*/, int charsize) {
    machine().video.text_size = charsize < 1 ? 1 : charsize;
}

void moveto(int x, int y) {
    pc::VideoState& v = machine().video;
    v.x = x;
    v.y = y;
}

void outtext(const char* textstring) {
    pc::VideoState& v = machine().video;
    if (!v.active || !textstring) return;
    const std::string text(textstring);
    const int size = v.text_size;
    const int w = 8 * size * static_cast<int>(text.size());
    const int h = 8 * size;
    // Two characters at size 2 make w 32. At x 100, centred text covers columns 84 to 115;
    // right-justified text starts at 69, the + 1 making its last column land on 100.
    int left = v.x;
    if (v.horiz == CENTER_TEXT) left = v.x - w / 2;
    if (v.horiz == RIGHT_TEXT) left = v.x - w + 1;
    int top = v.y;
    if (v.vert == CENTER_TEXT) top = v.y - h / 2;
    if (v.vert == BOTTOM_TEXT) top = v.y - h + 1;
    // Traced before the position advances, so the line shows where the text was anchored.
    pc::trace("outtext " + std::to_string(v.x) + " " + std::to_string(v.y) + " " +
              std::to_string(size) + " " + pc::quoted(text));
    pc::draw_text(v.screen, left, top, text, size, highest_colour());
    v.labels.drawn(v.screen, left, top, size, highest_colour(), text);
    // Only left-justified text moves the position, so successive calls continue on one line.
    if (v.horiz == LEFT_TEXT) v.x += w;
    pc::picture_changed(pc::ScreenBox{left, top, left + w, top + h});
}

void restorecrtmode() {
    leave_graphics();
}

int getgraphmode() {
    return machine().video.mode;
}

// The requested mode is ignored: the adapter of the last successful initgraph is used again, with
// a cleared screen and default settings.
void setgraphmode(int /*mode*/) {
    pc::Machine& p = machine();
    if (!p.video.initialised) {
        p.video.result = grNoInitGraph;
        return;
    }
    if (!p.display_open && !p.host->open_display()) {
        p.video.result = grNotDetected;
        return;
    }
    p.display_open = true;
    enter_graphics();
}

void closegraph() {
    pc::Machine& p = machine();
    leave_graphics();
    // From here setgraphmode fails with grNoInitGraph until initgraph succeeds again; the driver
    // registrations are kept.
    p.video.initialised = false;
    p.host->close_display();
    p.display_open = false;
}

}  // namespace korvane
