// Keeping the display open before and after the program, and the wait for
// a key at the end.
#include "host/held_display.h"

#include <algorithm>

namespace korvane::host {

void HeldDisplay::present(const Screen& screen) {
    constexpr int page_characters = 80 * 25;
    blank_page_ =
        screen.text != nullptr && std::all_of(screen.text, screen.text + page_characters,
                                              [](char c) { return c == ' ' || c == '\0'; });
    inner().present(screen);
}

bool HeldDisplay::poll(InputEvent& event) {
    if (!inner().poll(event)) return false;
    if (event.kind == InputEvent::Kind::end) ended_ = true;
    return true;
}

void HeldDisplay::hold() {
    while (open_ && !ended_ && !blank_page_) {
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
