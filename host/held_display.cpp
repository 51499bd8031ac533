// Keeping the display open before and after the program, and the wait for
// a key at the end.
#include "host/held_display.h"

namespace korvane::host {

bool HeldDisplay::poll(InputEvent& event) {
    if (!inner().poll(event)) return false;
    if (event.kind == InputEvent::Kind::end) ended_ = true;
    return true;
}

void HeldDisplay::hold() {
    while (open_ && !ended_) {
        InputEvent event;
        while (inner().poll(event)) {
            if (event.kind == InputEvent::Kind::key || event.kind == InputEvent::Kind::end) {
                ended_ = true;
            }
        }
        if (!ended_) inner().wait(-1);
    }
    inner().close_display();
}

}  // namespace korvane::host
