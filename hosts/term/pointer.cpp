// Mouse reports to pointer and button events.
#include "pointer.h"

namespace korvane::term {

using host::Button;
using host::InputEvent;

namespace {

// Anything but 0 and 1 counts as right, so callers pass only 0 to 2.
Button button_of(int reported) {
    return reported == 0 ? Button::left : reported == 1 ? Button::middle : Button::right;
}

}  // namespace

void PointerTracker::release_all(std::vector<InputEvent>& out) {
    // Only buttons marked as held give an event, so a second call in a row appends nothing.
    for (int b = 0; b < 3; ++b) {
        if (!held_[b]) continue;
        held_[b] = false;
        out.push_back(InputEvent::button_change(button_of(b), false));
    }
}

void PointerTracker::report(const TermEvent& report, const CellRect& area,
                            std::vector<InputEvent>& out) {
    if (report.kind != TermEvent::Kind::mouse) return;
    const DriverPoint point = cell_to_driver(area, report.column, report.row, board_);
    // The move is appended before any button change, so a press takes effect at its own cell.
    // Cells that map to the same point give no event.
    if (point != last_) {
        last_ = point;
        out.push_back(InputEvent::pointer_at(point.x, point.y));
    }
    // Button 3 is "none": motion with no button held, so none is.
    if (report.button > 2) {
        // Returning here also keeps the number from indexing held_, which has three entries.
        release_all(out);
        return;
    }
    if (report.action == TermEvent::Action::motion) return;
    bool& held = held_[report.button];
    const Button which = button_of(report.button);
    if (report.action == TermEvent::Action::press) {
        // A second press while held gives a release and then a press, so presses and releases stay
        // paired.
        if (held) out.push_back(InputEvent::button_change(which, false));
        held = true;
        out.push_back(InputEvent::button_change(which, true));
        return;
    }
    if (!held) return;  // released already, its release having seemed lost
    held = false;
    out.push_back(InputEvent::button_change(which, false));
}

}  // namespace korvane::term
