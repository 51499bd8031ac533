// Parsing the terminal's input bytes into keys, mouse reports and replies.
#include "host/terminal_input.h"

#include <charconv>
#include <optional>

namespace korvane::host {

namespace {

constexpr char esc = '\x1b';
// A string sequence (a reply) longer than this is garbage, skipped to its end.
constexpr std::size_t longest_string = 4096;
// A control sequence longer than this is garbage, dropped.
constexpr std::size_t longest_csi = 64;

TermEvent typed_event(PcKey key) {
    TermEvent event;
    event.kind = TermEvent::Kind::key;
    event.key = key;
    return event;
}

void add_key(PcKeyName key, std::vector<TermEvent>& out) {
    out.push_back(typed_event(pc_key(key)));
}

// The numbers of a CSI parameter string, "" as 0 ("1;5" -> 1, 5).
std::vector<int> numbers(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        int value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        values.push_back(value);
        start = end + 1;
    }
    return values;
}

// A control byte, DEL or printable ASCII as the key it is.
std::optional<PcKey> single_byte(unsigned char c) {
    switch (c) {
        case '\r':
            return pc_key(PcKeyName::enter);
        case '\t':
            return pc_key(PcKeyName::tab);
        case 0x7f:
        case 0x08:
            return pc_key(PcKeyName::backspace);
        case esc:
            return pc_key(PcKeyName::escape);
        default:
            break;
    }
    if (c >= 1 && c <= 26) return ctrl_key(static_cast<char>('a' + c - 1));
    return typed_key(c);
}

// The keys of "CSI n ~".
std::optional<PcKeyName> tilde_key(int n) {
    switch (n) {
        case 1:
        case 7:
            return PcKeyName::home;
        case 2:
            return PcKeyName::insert;
        case 3:
            return PcKeyName::del;
        case 4:
        case 8:
            return PcKeyName::end;
        case 5:
            return PcKeyName::page_up;
        case 6:
            return PcKeyName::page_down;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return function_key(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return function_key(n - 11);
        case 23:
        case 24:
            return function_key(n - 12);
        default:
            return std::nullopt;
    }
}

// The keys of "CSI A" and "SS3 A" alike: cursor keys, Home, End, F1..F4.
std::optional<PcKeyName> letter_key(char final) {
    switch (final) {
        case 'A':
            return PcKeyName::up;
        case 'B':
            return PcKeyName::down;
        case 'C':
            return PcKeyName::right;
        case 'D':
            return PcKeyName::left;
        case 'H':
            return PcKeyName::home;
        case 'F':
            return PcKeyName::end;
        case 'P':
            return PcKeyName::f1;
        case 'Q':
            return PcKeyName::f2;
        case 'R':
            return PcKeyName::f3;
        case 'S':
            return PcKeyName::f4;
        case 'M':
            return PcKeyName::enter;  // the keypad's Enter in application mode
        default:
            return std::nullopt;
    }
}

// "CSI < code ; column ; row M" (pressed, or moved) and "... m" (released).
void sgr_mouse(std::string_view params, char final, std::vector<TermEvent>& out) {
    const std::vector<int> v = numbers(params);
    if (v.size() != 3 || v[1] < 1 || v[2] < 1) return;
    const int code = v[0];
    // The wheel (64) and the extra buttons (128): the PC's mouse has neither.
    if (code & (64 | 128)) return;
    TermEvent event;
    event.kind = TermEvent::Kind::mouse;
    event.button = code & 3;  // the modifier bits (4, 8, 16) do not matter
    event.column = v[1];
    event.row = v[2];
    if (final == 'm') {
        event.action = TermEvent::Action::release;
    } else {
        event.action = (code & 32) ? TermEvent::Action::motion : TermEvent::Action::press;
    }
    out.push_back(event);
}

void csi(std::string_view params, char final, std::vector<TermEvent>& out) {
    const char prefix = params.empty() ? '\0' : params.front();
    if (prefix == '<' && (final == 'M' || final == 'm')) {
        sgr_mouse(params.substr(1), final, out);
        return;
    }
    if (prefix == '?' && final == 'c') {
        TermEvent event;
        event.kind = TermEvent::Kind::device_attributes;
        event.parameters = numbers(params.substr(1));
        out.push_back(event);
        return;
    }
    if (prefix >= '<' && prefix <= '?') return;  // other private replies
    if (final == 't') {
        const std::vector<int> v = numbers(params);
        if (v.size() == 3 && v[0] == 6 && v[1] > 0 && v[2] > 0) {
            TermEvent event;
            event.kind = TermEvent::Kind::cell_size;
            event.column = v[2];
            event.row = v[1];
            out.push_back(event);
        }
        return;
    }
    if (final == '~') {
        if (auto key = tilde_key(numbers(params)[0])) add_key(*key, out);
        return;
    }
    if (final == 'Z') {
        out.push_back(typed_event(pc_key(PcKeyName::tab, true)));
        return;
    }
    if (final == 'M') return;  // X10 mouse reports are not asked for
    if (auto key = letter_key(final)) add_key(*key, out);
}

// "ESC _ ... ESC \" from the kitty graphics query: "Gi=31;OK" when it works.
void string_reply(std::string_view body, std::vector<TermEvent>& out) {
    if (body.empty() || body.front() != 'G') return;
    TermEvent event;
    event.kind = TermEvent::Kind::kitty_reply;
    const std::size_t semicolon = body.find(';');
    event.ok = semicolon != std::string_view::npos && body.substr(semicolon + 1) == "OK";
    out.push_back(event);
}

// A character beyond ASCII at `at`: the PC keyboard cannot type it, so it
// is skipped whole. Its length: that of a well-formed UTF-8 sequence, or 1
// for a byte that starts none (a Latin-1 letter, a stray continuation byte),
// so that what follows it is read as typed; 0 while its rest may yet come.
std::size_t utf8_length(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // Overlong forms (C0, C1) and leads beyond U+10FFFF (F5..FF) start nothing.
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 1;
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= bytes.size()) return 0;
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        // The second byte's range excludes overlong forms, surrogates and
        // code points beyond U+10FFFF.
        unsigned char low = 0x80, high = 0xbf;
        if (k == 1 && lead == 0xe0) low = 0xa0;
        if (k == 1 && lead == 0xed) high = 0x9f;
        if (k == 1 && lead == 0xf0) low = 0x90;
        if (k == 1 && lead == 0xf4) high = 0x8f;
        if (next < low || next > high) return 1;
    }
    return length;
}

}  // namespace

std::size_t InputParser::skip(std::string_view bytes, std::size_t at) {
    for (std::size_t i = at; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (skipping_ == Skipping::control) {
            if (c >= 0x20 && c <= 0x3f) continue;
            skipping_ = Skipping::none;
            // Its final byte ends it; anything else is not part of it.
            return i - at + (c >= 0x40 && c <= 0x7e ? 1 : 0);
        }
        if (c == '\a') {
            skipping_ = Skipping::none;
            return i + 1 - at;
        }
        if (c == esc) {
            if (i + 1 >= bytes.size()) return i - at;  // the ESC of ST may follow
            if (bytes[i + 1] == '\\') {
                skipping_ = Skipping::none;
                return i + 2 - at;
            }
        }
    }
    return bytes.size() - at;
}

std::size_t InputParser::parse_escape(std::string_view bytes, std::size_t at,
                                      std::vector<TermEvent>& out) {
    const std::size_t n = bytes.size();
    if (at + 1 >= n) return 0;
    const char kind = bytes[at + 1];
    if (kind == '[') {
        // CSI: parameter bytes 0x30..0x3f, intermediates 0x20..0x2f, a final 0x40..0x7e.
        std::size_t i = at + 2;
        while (i < n && bytes[i] >= 0x30 && bytes[i] <= 0x3f) ++i;
        const std::size_t params_end = i;
        while (i < n && bytes[i] >= 0x20 && bytes[i] <= 0x2f) ++i;
        if (i - at > longest_csi) {
            skipping_ = Skipping::control;  // garbage: dropped to its end
            return i - at;
        }
        if (i >= n) return 0;
        const char final = bytes[i];
        if (final < 0x40 || final > 0x7e) return i - at;  // malformed: dropped up to here
        csi(bytes.substr(at + 2, params_end - (at + 2)), final, out);
        return i + 1 - at;
    }
    if (kind == 'O') {
        if (at + 2 >= n) return 0;
        if (auto key = letter_key(bytes[at + 2])) add_key(*key, out);
        return 3;
    }
    if (kind == '_' || kind == 'P' || kind == ']') {
        // A string up to ST (ESC \) or BEL: the terminal's reply to a query.
        for (std::size_t i = at + 2; i < n; ++i) {
            if (i - at > longest_string) {
                skipping_ = Skipping::string;
                return i - at;
            }
            if (bytes[i] == '\a' || (bytes[i] == esc && i + 1 < n && bytes[i + 1] == '\\')) {
                if (kind == '_') string_reply(bytes.substr(at + 2, i - (at + 2)), out);
                return i - at + (bytes[i] == '\a' ? 1 : 2);
            }
        }
        if (n - at > longest_string) {
            skipping_ = Skipping::string;
            return n - at;
        }
        return 0;
    }
    if (kind == esc) {
        add_key(PcKeyName::escape, out);  // ESC ESC: the first one was the key
        return 1;
    }
    // Alt+key arrives as ESC and the key.
    const std::size_t before = out.size();
    const std::size_t inner = parse_one(bytes, at + 1, out);
    for (std::size_t k = before; k < out.size(); ++k) out[k].alt = true;
    return inner == 0 ? 0 : 1 + inner;
}

std::size_t InputParser::parse_one(std::string_view bytes, std::size_t at,
                                   std::vector<TermEvent>& out) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (c == esc) return parse_escape(bytes, at, out);
    if (c >= 0x80) return utf8_length(bytes, at);
    if (auto key = single_byte(c)) out.push_back(typed_event(*key));
    return 1;
}

void InputParser::feed(std::string_view bytes, std::vector<TermEvent>& out) {
    pending_.append(bytes);
    const std::string_view all = pending_;
    std::size_t at = 0;
    while (at < all.size()) {
        if (skipping_ != Skipping::none) {
            at += skip(all, at);
            if (skipping_ != Skipping::none) break;  // its end has not come yet
            continue;
        }
        const std::size_t used = parse_one(all, at, out);
        if (used == 0) break;
        at += used;
    }
    pending_.erase(0, at);
}

void InputParser::expire(std::vector<TermEvent>& out) {
    if (skipping_ != Skipping::none) {
        // The overlong sequence never ended: nothing of it was typed.
        skipping_ = Skipping::none;
        pending_.clear();
        return;
    }
    // The first byte stands for itself (ESC: the Esc key); the rest is parsed afresh.
    while (!pending_.empty()) {
        const std::string rest = pending_.substr(1);
        const auto first = static_cast<unsigned char>(pending_[0]);
        pending_.clear();
        if (first < 0x80) {
            if (auto key = single_byte(first)) out.push_back(typed_event(*key));
        }
        feed(rest, out);
    }
}

}  // namespace korvane::host
