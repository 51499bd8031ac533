// The window's game controllers: what the game receives for a controller's
// buttons, D-pad and stick, each pad on its own, and what is not theirs.
#include "sdl/gamepads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane::sdl {
namespace {

SDL_Event button(SDL_JoystickID pad, Uint8 which, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = which;
    return e;
}

SDL_Event axis(SDL_JoystickID pad, Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = which;
    e.caxis.value = value;
    return e;
}

TEST(Gamepads, TurnButtonsDpadAndStickIntoTheGamesKeysPadByPad) {
    Gamepads pads;
    std::vector<host::InputEvent> out;
    const std::vector<SDL_Event> events = {
        button(1, SDL_CONTROLLER_BUTTON_A, true),  // g
        button(2, SDL_CONTROLLER_BUTTON_A, true),  // another pad: g
        button(1, SDL_CONTROLLER_BUTTON_A, false),
        axis(1, SDL_CONTROLLER_AXIS_LEFTX, -32768),        // f
        axis(1, SDL_CONTROLLER_AXIS_LEFTY, -32768),        // t
        axis(1, SDL_CONTROLLER_AXIS_RIGHTX, 32767),        // the right stick: nothing
        button(2, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true),  // v
        button(2, SDL_CONTROLLER_BUTTON_GUIDE, true),      // not the game's
        button(2, SDL_CONTROLLER_BUTTON_B, true),          // <
        button(1, SDL_CONTROLLER_BUTTON_X, true),          // p
        button(1, SDL_CONTROLLER_BUTTON_Y, true),          // ?
        button(1, SDL_CONTROLLER_BUTTON_START, true),      // Space
    };
    for (const SDL_Event& e : events) EXPECT_TRUE(pads.translate(e, out));
    std::string typed;
    for (const host::InputEvent& e : out) {
        ASSERT_EQ(e.kind, host::InputEvent::Kind::key);
        typed += static_cast<char>(e.ascii);
    }
    EXPECT_EQ(typed, "ggftv<p? ");

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.translate(key, out));
}

}  // namespace
}  // namespace korvane::sdl
