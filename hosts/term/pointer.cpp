// Mouse reports to pointer and button events.
#include "pointer.h"

namespace korvane::term {

using host::Button;
using host::InputEvent;

void PointerTracker::report(const TermEvent& report, const CellRect& area,
                            std::vector<InputEvent>& out) {
    if (report.kind != TermEvent::Kind::mouse) return;
    const DriverPoint point = cell_to_driver(area, report.column, report.row);
    if (point != last_) {
        last_ = point;
        out.push_back(InputEvent::pointer_at(point.x, point.y));
    }
    // Button 3 is "none": motion without a button held.
    if (report.action == TermEvent::Action::motion || report.button > 2) return;
    const Button which = report.button == 0   ? Button::left
                         : report.button == 1 ? Button::middle
                                              : Button::right;
    out.push_back(InputEvent::button_change(which, report.action == TermEvent::Action::press));
}

}  // namespace korvane::term
