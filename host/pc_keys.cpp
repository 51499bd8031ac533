// The PC keyboard's codes for the keys every host can deliver.
#include "host/pc_keys.h"

namespace korvane::host {

namespace {

// Keys without a character code: ascii 0 and their scan code.
constexpr PcKey extended(int scan) {
    return PcKey{0, scan};
}

}  // namespace

PcKey pc_key(PcKeyName key, bool shift) {
    switch (key) {
        case PcKeyName::enter:
            return PcKey{13, 28};
        case PcKeyName::escape:
            return PcKey{27, 1};
        case PcKeyName::backspace:
            return PcKey{8, 14};
        case PcKeyName::tab:
            // Tab keeps scan code 15 either way; Shift only removes the character, so the game
            // reads 0 and then 15.
            return shift ? extended(15) : PcKey{9, 15};
        case PcKeyName::up:
            return extended(72);
        case PcKeyName::left:
            return extended(75);
        case PcKeyName::right:
            return extended(77);
        case PcKeyName::down:
            return extended(80);
        case PcKeyName::home:
            return extended(71);
        case PcKeyName::end:
            return extended(79);
        case PcKeyName::page_up:
            return extended(73);
        case PcKeyName::page_down:
            return extended(81);
        case PcKeyName::insert:
            return extended(82);
        case PcKeyName::del:
            return extended(83);
        // F11 and F12 need their own cases: counting on from F10's 68 would give 69 and 70.
        case PcKeyName::f11:
            return extended(133);
        case PcKeyName::f12:
            return extended(134);
        // A name added after f12 without its own case would land here too, and the first would get
        // 59 + 12 = 71, the code of home.
        default:
            // F1..F10 have the scan codes 59..68.
            return extended(59 + (static_cast<int>(key) - static_cast<int>(PcKeyName::f1)));
    }
}

std::optional<PcKeyName> function_key(int n) {
    if (n < 1 || n > 12) return std::nullopt;
    // Relies on f1 to f12 standing together and in order in the enum: 12 gives f1 + 11, which is
    // f12.
    return static_cast<PcKeyName>(static_cast<int>(PcKeyName::f1) + n - 1);
}

std::optional<PcKey> typed_key(unsigned char c) {
    if (c < 0x20 || c > 0x7e) return std::nullopt;
    // The scan code can stay 0 because it is needed only for keys without a character.
    return PcKey{c, 0};
}

std::optional<PcKey> ctrl_key(char letter) {
    // 'c' gives 99 - 97 + 1 = 3. 'm' gives 13, the character of Enter, but with scan code 0
    // instead of 28, so the two compare unequal.
    if (letter >= 'a' && letter <= 'z') return PcKey{letter - 'a' + 1, 0};
    if (letter >= 'A' && letter <= 'Z') return PcKey{letter - 'A' + 1, 0};
    return std::nullopt;
}

InputEvent key_event(const PcKey& key) {
    InputEvent event;
    event.kind = InputEvent::Kind::key;
    event.ascii = key.ascii;
    event.scan = key.scan;
    return event;
}

}  // namespace korvane::host
