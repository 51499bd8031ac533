// Key translation from SDL key events and text input to PC keyboard codes.
#include "keymap.h"

namespace korvane::sdl {

namespace {

constexpr Uint16 alt_keys = KMOD_ALT;
constexpr Uint16 other_shifts = KMOD_ALT | KMOD_GUI | KMOD_MODE;

// Keys without a character code: ascii 0 and their scan code.
std::optional<PcKey> extended(int scan) {
    return PcKey{0, scan};
}

// The keypad's digit keys as cursor and editing keys (NumLock off).
std::optional<PcKey> keypad_navigation(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_8:
            return extended(72);  // up
        case SDLK_KP_4:
            return extended(75);  // left
        case SDLK_KP_6:
            return extended(77);  // right
        case SDLK_KP_2:
            return extended(80);  // down
        case SDLK_KP_7:
            return extended(71);  // Home
        case SDLK_KP_1:
            return extended(79);  // End
        case SDLK_KP_9:
            return extended(73);  // PgUp
        case SDLK_KP_3:
            return extended(81);  // PgDn
        case SDLK_KP_0:
            return extended(82);  // Ins
        case SDLK_KP_PERIOD:
            return extended(83);  // Del
        default:
            return std::nullopt;
    }
}

bool is_keypad_digit_key(SDL_Keycode key) {
    return (key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD;
}

}  // namespace

bool is_fullscreen_toggle(SDL_Keycode key, Uint16 mods) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mods & alt_keys) != 0;
}

std::optional<PcKey> key_press(SDL_Keycode key, Uint16 mods) {
    if (is_fullscreen_toggle(key, mods)) return std::nullopt;

    // The keypad types digits when NumLock is on, and Shift inverts that, as
    // on the PC; its digits then arrive as text.
    if (is_keypad_digit_key(key)) {
        bool numlock = (mods & KMOD_NUM) != 0;
        bool shift = (mods & KMOD_SHIFT) != 0;
        if (numlock != shift) return std::nullopt;
        return keypad_navigation(key);
    }

    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return PcKey{13, 28};
        case SDLK_ESCAPE:
            return PcKey{27, 1};
        case SDLK_BACKSPACE:
            return PcKey{8, 14};
        case SDLK_TAB:
            return (mods & KMOD_SHIFT) ? extended(15) : PcKey{9, 15};
        case SDLK_UP:
            return extended(72);
        case SDLK_LEFT:
            return extended(75);
        case SDLK_RIGHT:
            return extended(77);
        case SDLK_DOWN:
            return extended(80);
        case SDLK_HOME:
            return extended(71);
        case SDLK_END:
            return extended(79);
        case SDLK_PAGEUP:
            return extended(73);
        case SDLK_PAGEDOWN:
            return extended(81);
        case SDLK_INSERT:
            return extended(82);
        case SDLK_DELETE:
            return extended(83);
        case SDLK_F11:
            return extended(133);
        case SDLK_F12:
            return extended(134);
        default:
            break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) return extended(59 + (key - SDLK_F1));

    // Ctrl+letter gives the control codes 1..26; the window sends no text for it.
    if ((mods & KMOD_CTRL) && !(mods & other_shifts) && key >= SDLK_a && key <= SDLK_z) {
        return PcKey{static_cast<int>(key - SDLK_a) + 1, 0};
    }
    return std::nullopt;
}

std::vector<PcKey> typed_text(const char* utf8) {
    std::vector<PcKey> keys;
    if (!utf8) return keys;
    for (const char* p = utf8; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c <= 0x7e) keys.push_back(PcKey{c, 0});
    }
    return keys;
}

}  // namespace korvane::sdl
