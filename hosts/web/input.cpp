// The page's key, mouse, touch, focus and resize handlers.
#include "input.h"

#include <emscripten/html5.h>

#include <optional>

#include "dom_keys.h"
#include "page.h"

namespace korvane::web {

using host::Button;
using host::InputEvent;

namespace {

const char* const document_target = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
const char* const window_target = EMSCRIPTEN_EVENT_TARGET_WINDOW;

Input& of(void* user) {
    return *static_cast<Input*>(user);
}

std::optional<Button> dom_button(unsigned short button) {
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

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void* user) {
    return of(user).key(e->key, e->shiftKey, e->ctrlKey, e->altKey, e->metaKey, e->repeat);
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    Input& input = of(user);
    input.pointer(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (auto b = dom_button(e->button)) input.button(*b, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    }
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

// A finger is the left button: down where it touches, up where it leaves.
EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user) {
    Input& input = of(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (!input.touch_is_pointer(
                type == EMSCRIPTEN_EVENT_TOUCHSTART,
                type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)) {
            break;
        }
        input.pointer(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.button(Button::left, true);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            input.button(Button::left, false);
        }
        break;
    }
    return true;  // no emulated mouse events, no scrolling or zooming
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* user) {
    of(user).release_all();
    return false;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* user) {
    of(user).resized();
    return false;
}

}  // namespace

void Input::attach() {
    emscripten_set_keydown_callback(document_target, this, true, on_key);
    emscripten_set_mousedown_callback(Canvas::selector, this, true, on_mouse);
    emscripten_set_mouseup_callback(Canvas::selector, this, true, on_mouse);
    emscripten_set_mousemove_callback(Canvas::selector, this, true, on_mouse);
    emscripten_set_touchstart_callback(Canvas::selector, this, true, on_touch);
    emscripten_set_touchmove_callback(Canvas::selector, this, true, on_touch);
    emscripten_set_touchend_callback(Canvas::selector, this, true, on_touch);
    emscripten_set_touchcancel_callback(Canvas::selector, this, true, on_touch);
    emscripten_set_blur_callback(window_target, this, true, on_blur);
    emscripten_set_resize_callback(window_target, this, true, on_resize);
}

void Input::push(const InputEvent& event) {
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
    if (start && held_ == 0 && listener_.on_text_page()) {
        touch_is_key_ = true;
        typed(continue_key);
    }
    if (!touch_is_key_) return true;
    if (end) touch_is_key_ = false;
    return false;
}

void Input::pointer(long x, long y) {
    const host::DriverPoint point = host::pointer_to_driver(
        canvas_.pointer_area(), static_cast<int>(x), static_cast<int>(y), &board_);
    if (point == last_) return;
    last_ = point;
    push(InputEvent::pointer_at(point.x, point.y));
}

void Input::button(Button button, bool down) {
    const int bit = 1 << static_cast<int>(button);
    if (down == ((held_ & bit) != 0)) return;
    held_ = down ? held_ | bit : held_ & ~bit;
    push(InputEvent::button_change(button, down));
}

void Input::release_all() {
    for (Button b : {Button::left, Button::right, Button::middle}) button(b, false);
}

}  // namespace korvane::web
