// The emulated mouse driver behind software interrupt 0x33: reset, pointer
// shown and hidden by a counter as in a real driver, and the position and
// buttons as the host last reported them.
#include "pc/mouse_driver.h"

#include <algorithm>

#include "machine/state.h"

namespace korvane {
namespace {

using host::InputEvent;
using pc::machine;

// How many reads report a change of the buttons before the next change is
// let through. The game reads the position and the buttons with separate
// calls, so a click whose press and release reach the driver together (a
// touchpad tap, a terminal's mouse report, a quick click between two polls
// of the window) must stay pressed for two reads to be seen at all.
constexpr int reads_per_change = 2;

int button_bit(host::Button button) {
    return 1 << static_cast<int>(button);
}

// Applies the pointer and button events that came in, in order, stopping
// before a button change that may not be seen yet: one whose predecessor has
// not been reported by enough reads, or one that follows a pointer move in
// this same read (the game must see where the pointer went before it sees
// the press there, or it would place on the cell the cursor is leaving).
// Returns whether anything was applied.
bool apply_pending(pc::MouseState& mouse) {
    bool any = false;
    bool moved = false;
    while (!mouse.pending.empty()) {
        const InputEvent e = mouse.pending.front();
        if (e.kind == InputEvent::Kind::pointer) {
            const int x = std::clamp(e.x, 0, 639);
            const int y = std::clamp(e.y, 0, 199);
            moved = moved || x != mouse.x || y != mouse.y;
            mouse.x = x;
            mouse.y = y;
        } else {
            const int after = e.down ? mouse.buttons | button_bit(e.button)
                                     : mouse.buttons & ~button_bit(e.button);
            if (after != mouse.buttons) {
                if (mouse.held_reads > 0 || moved) break;
                mouse.held_reads = reads_per_change;
                mouse.buttons = after;
            }
        }
        mouse.pending.pop_front();
        any = true;
    }
    return any;
}

void set_shown(pc::MouseState& mouse, int counter) {
    const bool was = mouse.shown >= 0;
    mouse.shown = counter;
    const bool now = mouse.shown >= 0;
    if (was != now) machine().host->show_pointer(now);
}

}  // namespace

int int86(int intno, REGS* inregs, REGS* outregs) {
    const REGS in = *inregs;
    REGS out = in;
    pc::Machine& m = machine();
    if (intno == 0x33 && m.config.mouse) {
        pc::MouseState& mouse = m.mouse;
        switch (in.x.ax) {
            case 0:
                mouse.buttons = 0;
                mouse.held_reads = 0;
                mouse.x = 320;
                mouse.y = 100;
                mouse.shown = 0;
                set_shown(mouse, -1);
                out.x.ax = 0xFFFF;
                out.x.bx = 3;
                break;
            case 1:
                if (mouse.shown < 0) set_shown(mouse, mouse.shown + 1);
                break;
            case 2:
                set_shown(mouse, mouse.shown - 1);
                break;
            case 3: {
                pc::polled();
                const bool arrived = pc::pump();
                if (apply_pending(mouse)) {
                    pc::input_moved();
                } else if (!arrived) {
                    pc::idle_unless_taking();
                }
                if (mouse.held_reads > 0) --mouse.held_reads;
                out.x.bx = static_cast<unsigned short>(mouse.buttons);
                out.x.cx = static_cast<unsigned short>(mouse.x);
                out.x.dx = static_cast<unsigned short>(mouse.y);
                break;
            }
            default:
                break;
        }
    } else if (intno == 0x33) {
        // No driver installed: the interrupt vector leads nowhere and every
        // function leaves zeros.
        out.x.ax = 0;
        out.x.bx = 0;
        out.x.cx = 0;
        out.x.dx = 0;
    }
    *outregs = out;
    return out.x.ax;
}

}  // namespace korvane
