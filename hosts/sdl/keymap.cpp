// Key translation from SDL key events and text input to PC keyboard codes.
#include "keymap.h"

namespace korvane::sdl {

using host::PcKeyName;

namespace {

// Splits keyboard input over two routes so that no key counts twice. key_press() takes cursor,
// editing and function keys, Ctrl+letter and the keypad without its digits, and returns nothing
// for keys whose characters SDL delivers as text. typed_text() then turns that text into keys.
// Modifiers are read from the masks passed in, so nothing is remembered between calls.
constexpr Uint16 alt_keys = KMOD_ALT;
// Any of these held with Ctrl stops the control code, which matters for AltGr, often reported as
// Ctrl+Alt. Shift is absent, so Ctrl+Shift+A still counts as Ctrl+A.
constexpr Uint16 other_shifts = KMOD_ALT | KMOD_GUI | KMOD_MODE;

// The keypad's digit keys as cursor and editing keys (NumLock off).
std::optional<PcKeyName> keypad_navigation(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_8:
            return PcKeyName::up;
        case SDLK_KP_4:
            return PcKeyName::left;
        case SDLK_KP_6:
            return PcKeyName::right;
        case SDLK_KP_2:
            return PcKeyName::down;
        case SDLK_KP_7:
            return PcKeyName::home;
        case SDLK_KP_1:
            return PcKeyName::end;
        case SDLK_KP_9:
            return PcKeyName::page_up;
        case SDLK_KP_3:
            return PcKeyName::page_down;
        case SDLK_KP_0:
            return PcKeyName::insert;
        case SDLK_KP_PERIOD:
            return PcKeyName::del;
        default:
            return std::nullopt;
    }
}

// SDL numbers the keypad 1 to 9 and then 0, so this range covers all ten digits, 5 included.
bool is_keypad_digit_key(SDL_Keycode key) {
    return (key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD;
}

std::optional<PcKeyName> named_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return PcKeyName::enter;
        case SDLK_ESCAPE:
            return PcKeyName::escape;
        case SDLK_BACKSPACE:
            return PcKeyName::backspace;
        case SDLK_TAB:
            return PcKeyName::tab;
        case SDLK_UP:
            return PcKeyName::up;
        case SDLK_LEFT:
            return PcKeyName::left;
        case SDLK_RIGHT:
            return PcKeyName::right;
        case SDLK_DOWN:
            return PcKeyName::down;
        case SDLK_HOME:
            return PcKeyName::home;
        case SDLK_END:
            return PcKeyName::end;
        case SDLK_PAGEUP:
            return PcKeyName::page_up;
        case SDLK_PAGEDOWN:
            return PcKeyName::page_down;
        case SDLK_INSERT:
            return PcKeyName::insert;
        case SDLK_DELETE:
            return PcKeyName::del;
        case SDLK_F11:
            return PcKeyName::f11;
        case SDLK_F12:
            return PcKeyName::f12;
        default:
            break;
    }
    // These codes are consecutive: F3 gives 1 + 2 = 3.
    if (key >= SDLK_F1 && key <= SDLK_F10) return host::function_key(1 + (key - SDLK_F1));
    return std::nullopt;
}

}  // namespace

bool is_fullscreen_toggle(SDL_Keycode key, Uint16 mods) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mods & alt_keys) != 0;
}

std::optional<PcKey> key_press(SDL_Keycode key, Uint16 mods) {
    // Tested first, since named_key() would otherwise turn Alt+Enter into a plain Enter.
    if (is_fullscreen_toggle(key, mods)) return std::nullopt;
    const bool shift = (mods & KMOD_SHIFT) != 0;

    // The keypad types digits when NumLock is on, and Shift inverts that, as
    // on the PC; its digits then arrive as text.
    if (is_keypad_digit_key(key)) {
        const bool numlock = (mods & KMOD_NUM) != 0;
        // NumLock alone or Shift alone means a digit, left to the text route; both or neither
        // means a cursor key.
        if (numlock != shift) return std::nullopt;
        // Keypad 5 has no cursor function.
        const std::optional<PcKeyName> navigation = keypad_navigation(key);
        if (!navigation) return std::nullopt;
        // Shift is not passed on: with NumLock on it only selected the cursor function.
        return host::pc_key(*navigation);
    }
    if (auto name = named_key(key)) return host::pc_key(*name, shift);

    // Ctrl+letter gives the control codes 1..26; the window sends no text for it.
    if ((mods & KMOD_CTRL) && !(mods & other_shifts) && key >= SDLK_a && key <= SDLK_z) {
        // The offset rebuilds the letter: SDLK_c is 2 past SDLK_a, giving 'c'.
        return host::ctrl_key(static_cast<char>('a' + (key - SDLK_a)));
    }
    return std::nullopt;
}

std::vector<PcKey> typed_text(const char* utf8) {
    std::vector<PcKey> keys;
    if (!utf8) return keys;
    // Goes byte by byte, not by character: a two-byte é is offered to typed_key() as 195, then
    // 169. The cast keeps such bytes from turning negative where char is signed.
    for (const char* p = utf8; *p; ++p) {
        if (auto key = host::typed_key(static_cast<unsigned char>(*p))) keys.push_back(*key);
    }
    return keys;
}

}  // namespace korvane::sdl
