// Browser key values as the PC key table's named keys and typed characters.
#include "dom_keys.h"

namespace korvane::web {

using host::PcKeyName;

namespace {

struct Named {
    std::string_view value;
    PcKeyName name;
};

// The keypad's keys arrive under these names too when NumLock is off, and
// as their digits when it is on, as on the PC. Tab is not among them: it
// moves the page's focus between the screen and the page's controls (the
// game has no use for it).
constexpr Named named_keys[] = {
    {"Enter", PcKeyName::enter},      {"Escape", PcKeyName::escape},
    {"Esc", PcKeyName::escape},       {"Backspace", PcKeyName::backspace},
    {"ArrowUp", PcKeyName::up},       {"ArrowLeft", PcKeyName::left},
    {"ArrowRight", PcKeyName::right}, {"ArrowDown", PcKeyName::down},
    {"Home", PcKeyName::home},        {"End", PcKeyName::end},
    {"PageUp", PcKeyName::page_up},   {"PageDown", PcKeyName::page_down},
    {"Insert", PcKeyName::insert},    {"Delete", PcKeyName::del},
};

// "F1" .. "F12"; nothing for "F0", "F01" or "F13".
std::optional<PcKeyName> function_key_name(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F' || key[1] == '0') return std::nullopt;
    int n = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return host::function_key(n);
}

std::optional<PcKeyName> key_name(std::string_view key) {
    for (const Named& n : named_keys) {
        if (n.value == key) return n.name;
    }
    return function_key_name(key);
}

}  // namespace

DomKeyPress dom_key_press(std::string_view key, const DomModifiers& mods) {
    DomKeyPress press;
    if (std::optional<PcKeyName> name = key_name(key)) {
        if (*name == PcKeyName::enter && mods.alt) {
            press.toggle_fullscreen = true;
        } else if (!mods.meta) {
            press.key = host::pc_key(*name, mods.shift);
        }
        return press;
    }
    const bool altgr = mods.ctrl && mods.alt;
    if (mods.alt && !altgr && !mods.meta && (key == "d" || key == "D" || key == "\u2202")) {
        press.describe_board = true;
        return press;
    }
    // A character: one byte, as every character the PC can type is ASCII.
    if (key.size() != 1 || mods.meta) return press;
    if (mods.ctrl && !altgr) {
        press.key = host::ctrl_key(key[0]);
    } else if (!mods.alt || altgr) {
        press.key = host::typed_key(static_cast<unsigned char>(key[0]));
    }
    return press;
}

}  // namespace korvane::web
