// The PC keyboard as every host delivers it: which character code and scan
// code a key press puts into the emulated keyboard buffer. A host names the
// key its own way (an SDL key code, a DOM key name, a terminal escape
// sequence) and asks this table for the codes, so that every host types the
// same keys the same way.
#pragma once

#include <optional>

#include "host/host.h"

namespace korvane::host {

// A key as the PC's keyboard BIOS reports it: the character code, or 0 for a
// key without one (read by the game as two keys, 0 and then the scan code),
// and the scan code.
struct PcKey {
    int ascii = 0;
    int scan = 0;
    bool operator==(const PcKey&) const = default;
};

// The keys that do not type a printable character.
enum class PcKeyName {
    enter,
    escape,
    backspace,
    tab,
    up,
    left,
    right,
    down,
    home,
    end,
    page_up,
    page_down,
    insert,
    del,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
};

// The codes of a named key; `shift` matters only for Tab (Shift+Tab has no
// character code).
PcKey pc_key(PcKeyName key, bool shift = false);

// Function key `n` (1..12); nothing for other numbers.
std::optional<PcKeyName> function_key(int n);

// A printable ASCII character (32..126) as typed; nothing for anything else.
std::optional<PcKey> typed_key(unsigned char c);

// Ctrl+letter (either case): the control codes 1..26; nothing for other characters.
std::optional<PcKey> ctrl_key(char letter);

// The input event that hands `key` to the emulated keyboard.
InputEvent key_event(const PcKey& key);

}  // namespace korvane::host
