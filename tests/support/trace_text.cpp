// Taking trace lines apart.
#include "tests/support/trace_text.h"

#include <string>

namespace korvane::testing {

std::string without_time(std::string_view line) {
    // Only the first space separates; later ones belong to the event. A line without a space is
    // returned whole.
    const std::size_t space = line.find(' ');
    return std::string(space == std::string_view::npos ? line : line.substr(space + 1));
}

std::string unquote(std::string_view quoted) {
    if (quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') {
        quoted = quoted.substr(1, quoted.size() - 2);
    }
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == quoted.size()) {
            out += c;
            continue;
        }
        const char e = quoted[++i];
        if (e == 'n') {
            out += '\n';
        } else if (e == 't') {
            out += '\t';
        } else if (e == 'x' && i + 2 < quoted.size()) {
            // i stands on the x, so the two digits are at i + 1 and i + 2: \x41 gives 'A'.
            out += static_cast<char>(std::stoi(std::string(quoted.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += e;
        }
    }
    return out;
}

}  // namespace korvane::testing
