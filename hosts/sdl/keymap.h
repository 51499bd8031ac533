// The PC keyboard on today's keyboards: which character code and scan code a
// key press delivers to the emulated keyboard. Printable characters come from
// the window's text input (so that the player's layout and Shift work as
// typed); every other key comes from its key event.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace korvane::sdl {

// A key as the PC's keyboard BIOS reports it: the character code, or 0 for a
// key without one, and the scan code.
struct PcKey {
    int ascii = 0;
    int scan = 0;
    bool operator==(const PcKey&) const = default;
};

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
