// The browser host's keys: what the emulated keyboard receives for a
// keydown's `key` value and modifiers, through the shared PC key table.
#include "web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane::web {
namespace {

DomModifiers with(bool shift, bool ctrl, bool alt, bool meta = false) {
    DomModifiers m;
    m.shift = shift;
    m.ctrl = ctrl;
    m.alt = alt;
    m.meta = meta;
    return m;
}

const DomModifiers none{};

std::string describe(const DomKeyPress& press) {
    if (press.toggle_fullscreen) return "fullscreen";
    if (press.describe_board) return "describe";
    if (!press.key) return "nothing";
    return std::to_string(press.key->ascii) + "/" + std::to_string(press.key->scan);
}

TEST(DomKeyPress, GivesThePcCodesOfNamedKeysTypedCharactersAndCtrlLetters) {
    struct Case {
        const char* key;
        DomModifiers mods;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // Typed characters as they are, Shift already applied by the layout.
        {"g", none, "103/0"},
        {"G", with(true, false, false), "71/0"},
        {"+", with(true, false, false), "43/0"},
        {"?", none, "63/0"},
        {" ", none, "32/0"},
        {"8", none, "56/0"},  // a keypad digit with NumLock on arrives as "8"
        // AltGr (Ctrl+Alt in browsers) types its character.
        {"@", with(false, true, true), "64/0"},
        // Keys with a character code.
        {"Enter", none, "13/28"},
        {"Escape", none, "27/1"},
        {"Backspace", none, "8/14"},
        // Tab moves the page's focus and is not the game's.
        {"Tab", none, "nothing"},
        {"Tab", with(true, false, false), "nothing"},
        // The cursor keys (also the keypad's with NumLock off): 0 and the scan code.
        {"ArrowUp", none, "0/72"},
        {"ArrowLeft", none, "0/75"},
        {"ArrowRight", none, "0/77"},
        {"ArrowDown", none, "0/80"},
        {"Home", none, "0/71"},
        {"End", none, "0/79"},
        {"PageUp", none, "0/73"},
        {"PageDown", none, "0/81"},
        {"Insert", none, "0/82"},
        {"Delete", none, "0/83"},
        {"F1", none, "0/59"},
        {"F10", none, "0/68"},
        {"F11", none, "0/133"},
        {"F12", none, "0/134"},
        // Ctrl+letter: the control codes.
        {"a", with(false, true, false), "1/0"},
        {"Q", with(true, true, false), "17/0"},
        {"5", with(false, true, false), "nothing"},
        // Alt+Enter and Alt+D are the page's, never the game's.
        {"Enter", with(false, false, true), "fullscreen"},
        {"d", with(false, false, true), "describe"},
        {"D", with(true, false, true), "describe"},
        {"\xe2\x88\x82", with(false, false, true), "describe"},  // Option+D on a Mac
        {"d", with(false, true, true), "100/0"},                 // AltGr+D types its d
        {"d", with(false, false, true, true), "nothing"},
        // Nothing for what the PC keyboard does not have.
        {"a", with(false, false, true), "nothing"},
        {"a", with(false, false, false, true), "nothing"},
        {"ArrowUp", with(false, false, false, true), "nothing"},
        {"Shift", with(true, false, false), "nothing"},
        {"Dead", none, "nothing"},
        {"Clear", none, "nothing"},  // the keypad's 5 with NumLock off
        {"F13", none, "nothing"},
        {"F0", none, "nothing"},
        {"F01", none, "nothing"},
        {"\xc3\xa9", none, "nothing"},  // e-acute: no PC code
        {"\t", none, "nothing"},        // a control character is no typed key
        {"", none, "nothing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(dom_key_press(c.key, c.mods)), c.expected) << '"' << c.key << '"';
    }
}

TEST(DomKeyPress, TakesFromTheBrowserExactlyWhatTheGameOrThePageUses) {
    EXPECT_TRUE(dom_key_press("g", none).taken());
    EXPECT_TRUE(dom_key_press("Enter", with(false, false, true)).taken());
    EXPECT_TRUE(dom_key_press("d", with(false, false, true)).taken());
    EXPECT_FALSE(dom_key_press("r", with(false, false, false, true)).taken());
    EXPECT_FALSE(dom_key_press("Shift", with(true, false, false)).taken());
}

}  // namespace
}  // namespace korvane::web
