// The PC keyboard in a browser: a keydown event's `key` value (what the key
// means on the player's layout, NumLock already applied by the browser) and
// its modifiers, mapped onto the PC key table every host shares
// (host/pc_keys.h).
#pragma once

#include <optional>
#include <string_view>

#include "host/pc_keys.h"

namespace korvane::web {

struct DomModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

struct DomKeyPress {
    std::optional<host::PcKey> key;  // what the emulated keyboard receives
    bool toggle_fullscreen = false;  // Alt+Enter: the page's, not the game's
    bool describe_board = false;     // Alt+D: the page says the board
    // The page swallows the key (no browser shortcut, no scrolling) whenever
    // the game or the page took it.
    bool taken() const { return toggle_fullscreen || describe_board || key.has_value(); }
};

// `key` is KeyboardEvent.key ("a", "+", "Enter", "ArrowUp", "F5", ...).
// Named keys give their PC codes (Tab none: it is the page's focus key);
// one printable ASCII character is typed text (also with AltGr, which
// browsers report as Ctrl+Alt), Ctrl+letter gives its control code, Alt+D
// (on a Mac, Option+D's "∂") asks the page to say the board, and anything
// else (other Alt+letters, Meta combinations, dead keys, the modifiers
// themselves, characters the PC has no code for) gives nothing.
DomKeyPress dom_key_press(std::string_view key, const DomModifiers& mods);

}  // namespace korvane::web
