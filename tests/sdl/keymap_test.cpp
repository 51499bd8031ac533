// The SDL host's key translation: which keys reach the emulated keyboard
// through their key events, with which PC codes, and which come as text.
#include "sdl/keymap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvane::sdl {
namespace {

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    Uint16 mods;
    std::optional<PcKey> expected;
};

std::string describe(const std::optional<PcKey>& key) {
    if (!key) return "nothing";
    return "ascii " + std::to_string(key->ascii) + " scan " + std::to_string(key->scan);
}

TEST(KeyPress, TranslatesKeysWithoutTextAndLeavesTypedOnesToTextInput) {
    const std::vector<KeyCase> cases = {
        // Keys with a character code that text input does not deliver.
        {"Enter", SDLK_RETURN, KMOD_NONE, PcKey{13, 28}},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, PcKey{13, 28}},
        {"keypad Enter, NumLock off", SDLK_KP_ENTER, KMOD_NONE, PcKey{13, 28}},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, PcKey{27, 1}},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, PcKey{8, 14}},
        {"Tab", SDLK_TAB, KMOD_NONE, PcKey{9, 15}},
        {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, PcKey{0, 15}},
        // Cursor and editing keys: 0 and the scan code.
        {"up", SDLK_UP, KMOD_NONE, PcKey{0, 72}},
        {"left", SDLK_LEFT, KMOD_NONE, PcKey{0, 75}},
        {"right", SDLK_RIGHT, KMOD_NONE, PcKey{0, 77}},
        {"down", SDLK_DOWN, KMOD_NUM, PcKey{0, 80}},
        {"Home", SDLK_HOME, KMOD_NONE, PcKey{0, 71}},
        {"End", SDLK_END, KMOD_NONE, PcKey{0, 79}},
        {"PgUp", SDLK_PAGEUP, KMOD_NONE, PcKey{0, 73}},
        {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, PcKey{0, 81}},
        {"Ins", SDLK_INSERT, KMOD_NONE, PcKey{0, 82}},
        {"Del", SDLK_DELETE, KMOD_NONE, PcKey{0, 83}},
        {"F1", SDLK_F1, KMOD_NONE, PcKey{0, 59}},
        {"F5", SDLK_F5, KMOD_NONE, PcKey{0, 63}},
        {"F10", SDLK_F10, KMOD_NONE, PcKey{0, 68}},
        {"F11", SDLK_F11, KMOD_NONE, PcKey{0, 133}},
        {"F12", SDLK_F12, KMOD_NONE, PcKey{0, 134}},
        // Keypad with NumLock off: the cursor and editing keys.
        {"keypad 8, NumLock off", SDLK_KP_8, KMOD_NONE, PcKey{0, 72}},
        {"keypad 4, NumLock off", SDLK_KP_4, KMOD_NONE, PcKey{0, 75}},
        {"keypad 6, NumLock off", SDLK_KP_6, KMOD_NONE, PcKey{0, 77}},
        {"keypad 2, NumLock off", SDLK_KP_2, KMOD_NONE, PcKey{0, 80}},
        {"keypad 7, NumLock off", SDLK_KP_7, KMOD_NONE, PcKey{0, 71}},
        {"keypad 1, NumLock off", SDLK_KP_1, KMOD_NONE, PcKey{0, 79}},
        {"keypad 9, NumLock off", SDLK_KP_9, KMOD_NONE, PcKey{0, 73}},
        {"keypad 3, NumLock off", SDLK_KP_3, KMOD_NONE, PcKey{0, 81}},
        {"keypad 0, NumLock off", SDLK_KP_0, KMOD_NONE, PcKey{0, 82}},
        {"keypad point, NumLock off", SDLK_KP_PERIOD, KMOD_NONE, PcKey{0, 83}},
        {"keypad 5, NumLock off", SDLK_KP_5, KMOD_NONE, std::nullopt},
        // Keypad with NumLock on types digits (as text); Shift inverts NumLock.
        {"keypad 8, NumLock on", SDLK_KP_8, KMOD_NUM, std::nullopt},
        {"keypad 0, NumLock on", SDLK_KP_0, KMOD_NUM, std::nullopt},
        {"keypad point, NumLock on", SDLK_KP_PERIOD, KMOD_NUM, std::nullopt},
        {"Shift+keypad 8, NumLock on", SDLK_KP_8, KMOD_NUM | KMOD_RSHIFT, PcKey{0, 72}},
        {"Shift+keypad 8, NumLock off", SDLK_KP_8, KMOD_LSHIFT, std::nullopt},
        {"keypad plus", SDLK_KP_PLUS, KMOD_NONE, std::nullopt},
        // Printable keys arrive as text, whatever Shift does.
        {"g", SDLK_g, KMOD_NONE, std::nullopt},
        {"Shift+g", SDLK_g, KMOD_LSHIFT, std::nullopt},
        {"digit 3", SDLK_3, KMOD_NONE, std::nullopt},
        {"space", SDLK_SPACE, KMOD_NONE, std::nullopt},
        {"less-than", SDLK_LESS, KMOD_NONE, std::nullopt},
        // Ctrl+letter: the control codes; not with Alt (AltGr on some layouts).
        {"Ctrl+a", SDLK_a, KMOD_LCTRL, PcKey{1, 0}},
        {"Ctrl+q", SDLK_q, KMOD_RCTRL, PcKey{17, 0}},
        {"Ctrl+z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, PcKey{26, 0}},
        {"Ctrl+Alt+a", SDLK_a, KMOD_LCTRL | KMOD_RALT, std::nullopt},
        {"Ctrl+5", SDLK_5, KMOD_LCTRL, std::nullopt},
        // Alt+Enter belongs to the window, not the game.
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, std::nullopt},
        {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, std::nullopt},
        // Keys the PC keyboard does not have.
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
        {"Windows key", SDLK_LGUI, KMOD_NONE, std::nullopt},
        {"F13", SDLK_F13, KMOD_NONE, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(describe(key_press(c.key, c.mods)), describe(c.expected)) << c.name;
    }
}

TEST(KeyPress, OnlyAltEnterTogglesFullscreen) {
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, KMOD_NONE));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, KMOD_LCTRL));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_f, KMOD_LALT));
}

std::vector<int> codes(const char* utf8) {
    std::vector<int> out;
    for (const PcKey& key : typed_text(utf8)) {
        EXPECT_EQ(key.scan, 0);
        out.push_back(key.ascii);
    }
    return out;
}

TEST(TypedText, KeepsPrintableAsciiAsTypedAndDropsTheRest) {
    EXPECT_EQ(codes("g"), (std::vector<int>{'g'}));
    EXPECT_EQ(codes("G?</+= ~"), (std::vector<int>{'G', '?', '<', '/', '+', '=', ' ', '~'}));
    // Characters beyond ASCII (here e-acute and the euro sign) have no PC code.
    EXPECT_EQ(codes("a\xc3\xa9"
                    "b\xe2\x82\xac"
                    "c"),
              (std::vector<int>{'a', 'b', 'c'}));
    EXPECT_EQ(codes("\t\r\x7f"), std::vector<int>{});
    EXPECT_EQ(codes(""), std::vector<int>{});
    EXPECT_EQ(codes(nullptr), std::vector<int>{});
}

}  // namespace
}  // namespace korvane::sdl
