// Mouse reports to pointer and button events.
#include "pointer.h"

namespace korvane::term {

using host::Button;
using host::InputEvent;

void PointerTracker::report(const TermEvent& report, const CellRect& area,
                            std::vector<InputEvent>& out) {
    if (report.kind != TermEvent::Kind::mouse) return;
    const DriverPoint point = cell_to_driver(area, report.column, report.row);
    if (!(point == last_)) {
        last_ = point;
        InputEvent moved;
        moved.kind = InputEvent::Kind::pointer;
        moved.x = point.x;
        moved.y = point.y;
        out.push_back(moved);
    }
    // Button 3 is "none": motion without a button held.
    if (report.action == TermEvent::Action::motion || report.button > 2) return;
    InputEvent button;
    button.kind = InputEvent::Kind::button;
    button.button = report.button == 0   ? Button::left
                    : report.button == 1 ? Button::middle
                                         : Button::right;
    button.down = report.action == TermEvent::Action::press;
    out.push_back(button);
}

}  // namespace korvane::term
