// SDL event translation for the SDL host.
#include "events.h"

#include <optional>

#include "keymap.h"

namespace korvane::sdl {

using host::Button;
using host::InputEvent;
using host::key_event;

namespace {

// Buttons without a driver counterpart, such as the side buttons, give nothing, and the caller
// then drops the whole click, position included.
std::optional<Button> driver_button(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Button::left;
        case SDL_BUTTON_RIGHT:
            return Button::right;
        case SDL_BUTTON_MIDDLE:
            return Button::middle;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Compares positions after mapping, not in window pixels: motion that stays on one driver point
// adds no event, so `out` holds only real moves.
void EventTranslator::pointer(int x, int y, const Rect& area, std::vector<InputEvent>& out) {
    const DriverPoint point = pointer_to_driver(area, x, y, board_);
    if (point == last_pointer_) return;
    last_pointer_ = point;
    out.push_back(InputEvent::pointer_at(point.x, point.y));
}

WindowChange EventTranslator::translate(const SDL_Event& event, const Rect& area,
                                        std::vector<InputEvent>& out) {
    WindowChange change;
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            if (is_fullscreen_toggle(key.sym, key.mod)) {
                // Key repeats are swallowed here too: holding Alt+Enter toggles once, and the
                // repeats never reach key_press().
                change.toggle_fullscreen = event.key.repeat == 0;
            } else if (auto pc = key_press(key.sym, key.mod)) {
                out.push_back(key_event(*pc));
            }
            break;
        }
        case SDL_TEXTINPUT:
            // One text event can carry several characters, each becoming its own key in order.
            for (const PcKey& pc : typed_text(event.text.text)) out.push_back(key_event(pc));
            break;
        case SDL_MOUSEMOTION:
            pointer(event.motion.x, event.motion.y, area, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (auto button = driver_button(event.button.button)) {
                // The position goes out ahead of the button, so that the press or release lands
                // where it happened even if no motion event came first.
                pointer(event.button.x, event.button.y, area, out);
                out.push_back(
                    InputEvent::button_change(*button, event.type == SDL_MOUSEBUTTONDOWN));
            }
            break;
        case SDL_QUIT:
            // SDL follows the close of its last window with a quit event of its own, so one click
            // on the close button can arrive twice; the flag lets only the first end the run.
            if (!close_sent_) {
                close_sent_ = true;
                out.push_back(InputEvent::end_of_run(0));
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: {
                    // A window close is replayed as a quit, so that both share the close_sent_
                    // guard.
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    return translate(quit, area, out);
                }
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    change.redraw = true;
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    change.redraw = true;
                    change.display_changed = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            // Here only the contents of render targets are lost and drawing again is enough; after
            // a device reset the textures themselves must be made anew, hence the extra flag
            // below.
            change.redraw = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            change.redraw = true;
            change.textures_lost = true;
            break;
        default:
            break;
    }
    return change;
}

}  // namespace korvane::sdl
