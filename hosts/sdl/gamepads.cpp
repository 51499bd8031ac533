// Game controllers in the window, as keys.
#include "gamepads.h"

#include <optional>

namespace korvane::sdl {

using host::PadButton;

namespace {

// Keeps one Pad per connected controller, keyed by SDL's instance id, and turns its events into PC
// keys. A button or left stick event changes one part of that pad's state, then changed() passes
// the whole state to the pad's own key mapping and appends what comes back. Call start() first;
// stop() may be repeated and also runs on destruction.
std::optional<PadButton> pad_button(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::a;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::b;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::x;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::y;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::right;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool Gamepads::start() {
    // The flag keeps SDL's subsystem count balanced: repeated starts initialise once, and stop()
    // quits only after a successful start.
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

void Gamepads::stop() {
    // Controllers are closed while the subsystem still runs, before the quit below.
    for (auto& [id, pad] : pads_) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void Gamepads::changed(Pad& pad, std::vector<host::InputEvent>& out) {
    for (const host::PcKey& key : pad.keys.update(pad.state)) out.push_back(host::key_event(key));
}

bool Gamepads::translate(const SDL_Event& event, std::vector<host::InputEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is the device's index here, its instance afterwards.
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                // Later events carry this id, not the device index, so it has to be the map's key.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                Pad& pad = pads_[id];
                if (pad.controller && pad.controller != c) SDL_GameControllerClose(pad.controller);
                pad.controller = c;
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // An id without an entry is ignored, yet the event still counts as handled.
            if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
                if (it->second.controller) SDL_GameControllerClose(it->second.controller);
                pads_.erase(it);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = pad_button(event.cbutton.button)) {
                // The lookup creates an entry if the id has none, leaving its controller null;
                // hence the null checks before closing.
                Pad& pad = pads_[event.cbutton.which];
                pad.state[*b] = event.type == SDL_CONTROLLERBUTTONDOWN;
                changed(pad, out);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // Full right or down gives 1.0, and the other extreme, -32768, falls just under -1.0.
            // Only one axis changes here; the other keeps its last value.
            const double value = event.caxis.value / 32767.0;
            Pad& pad = pads_[event.caxis.which];
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                pad.state.x = value;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                pad.state.y = value;
            } else {
                // Triggers and the right stick are consumed without giving keys.
                return true;
            }
            changed(pad, out);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace korvane::sdl
