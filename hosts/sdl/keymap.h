// SDL's keys on the PC keyboard (host/pc_keys.h has the codes). Printable
// characters come from the window's text input (so that the player's layout
// and Shift work as typed); every other key comes from its key event.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "host/pc_keys.h"

namespace korvane::sdl {

using host::PcKey;

// Alt+Enter switches between the window and full screen; the game never sees it.
bool is_fullscreen_toggle(SDL_Keycode key, Uint16 mods);

// The code of a key press that is delivered through its key event: Enter,
// Esc, Backspace, Tab, the cursor and editing keys, the function keys, the
// keypad's cursor keys when it is not typing digits, and Ctrl+letter.
// Nothing for keys whose character arrives as text input, for the fullscreen
// toggle and for keys the PC keyboard does not have.
std::optional<PcKey> key_press(SDL_Keycode key, Uint16 mods);

// The keys of one text-input event (UTF-8): its printable ASCII characters,
// in order; anything else is dropped.
std::vector<PcKey> typed_text(const char* utf8);

}  // namespace korvane::sdl
