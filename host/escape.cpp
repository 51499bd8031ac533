// C-style escaping of text from outside.
#include "host/escape.h"

#include <cstdio>

namespace korvane::host {

std::string escaped(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so bytes from 0x80 up give two hex digits even where char is signed.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\' || (quote != '\0' && ch == quote)) {
            // The test for a zero `quote` keeps a NUL byte out of here, so it becomes \x00 below.
            out += '\\';
            out += ch;
        } else if (c >= 32 && c < 127) {
            out += ch;
        } else {
            // Room for the backslash, x, two digits and terminator: byte 27 gives \x1B.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace korvane::host
