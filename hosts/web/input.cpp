// The page's key, mouse, touch and focus handlers (the page's script
// listens, library_korvane.js, and hands each event here).
#include "input.h"

#include <optional>

#include "dom_keys.h"
#include "page.h"

namespace korvane::web {

using host::Button;
using host::InputEvent;

namespace {

std::optional<Button> dom_button(int button) {
    switch (button) {
        case 0:
            return Button::left;
        case 1:
            return Button::middle;
        case 2:
            return Button::right;
        default:
            return std::nullopt;
    }
}

}  // namespace

void Input::attach() {
    korvane_js_listen();
}

bool Input::mouse(MouseEvent kind, int x, int y, int dom_button_number) {
    pointer(x, y);
    if (kind != MouseEvent::move) {
        if (auto b = dom_button(dom_button_number)) button(*b, kind == MouseEvent::down);
    }
    return kind != MouseEvent::move;
}

// A finger is the left button: down where it touches, up where it leaves.
void Input::touch(TouchEvent kind, int x, int y) {
    const bool end = kind == TouchEvent::end || kind == TouchEvent::cancel;
    if (!touch_is_pointer(kind == TouchEvent::start, end)) return;
    pointer(x, y);
    if (kind == TouchEvent::start) button(Button::left, true);
    if (end) button(Button::left, false);
}

void Input::push(const InputEvent& event) {
    // Queued before the listener is told, so that the event is already there when it looks.
    queue_.push(event);
    listener_.arrived();
}

bool Input::key(const char* value, bool shift, bool ctrl, bool alt, bool meta, bool repeat) {
    // A page control with the focus takes its own keys (Enter, Space).
    if (korvane_js_control_focused()) return false;
    DomModifiers mods;
    mods.shift = shift;
    mods.ctrl = ctrl;
    mods.alt = alt;
    mods.meta = meta;
    const DomKeyPress press = dom_key_press(value, mods);
    if (press.toggle_fullscreen && !repeat) korvane_js_toggle_fullscreen();
    if (press.describe_board && !repeat) listener_.describe_board();
    if (press.key) push(host::key_event(*press.key));
    return press.taken();
}

void Input::typed(char c) {
    const char value[2] = {c, '\0'};
    // Uses the same mapping as a real key press without modifiers; a character with no PC key
    // pushes nothing.
    if (const DomKeyPress press = dom_key_press(value, DomModifiers{}); press.key) {
        push(host::key_event(*press.key));
    }
}

void Input::pad(int index, const host::PadState& state) {
    for (const host::PcKey& key : pads_[index].update(state)) push(host::key_event(key));
}

// A touch that begins on a text page is the key that leaves it, and the
// rest of that touch is nothing, whatever shows by then.
bool Input::touch_is_pointer(bool start, bool end) {
    // Only a touch that starts with no button held can become the key. From then on its moves and
    // its end return false, so no release is sent for a press that never was; the end clears the
    // flag and the next touch is judged afresh.
    if (start && held_ == 0 && listener_.on_text_page()) {
        touch_is_key_ = true;
        typed(continue_key);
    }
    if (!touch_is_key_) return true;
    if (end) touch_is_key_ = false;
    return false;
}

void Input::pointer(int x, int y) {
    const host::DriverPoint point = host::pointer_to_driver(canvas_.pointer_area(), x, y, &board_);
    if (point == last_) return;
    last_ = point;
    push(InputEvent::pointer_at(point.x, point.y));
}

void Input::button(Button button, bool down) {
    const int bit = 1 << static_cast<int>(button);
    // held_ has one bit per button. A release without a press, or a second press, matches the
    // state already held and is dropped, which also makes release_all harmless when nothing is
    // down.
    if (down == ((held_ & bit) != 0)) return;
    held_ = down ? held_ | bit : held_ & ~bit;
    push(InputEvent::button_change(button, down));
}

void Input::release_all() {
    for (Button b : {Button::left, Button::right, Button::middle}) button(b, false);
}

}  // namespace korvane::web
