// What the terminfo database says of the terminal named by TERM: whether
// it is known, whether it can move its cursor to a given cell (without that
// no picture can be drawn), and how many colours it has. Read from the
// compiled entry itself, so that no terminal library is needed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::term {

struct TermInfo {
    bool cursor_addressing = false;  // "cup"
    int colours = 0;                 // "colors"; 0 when it does not say
};

// The entry's capabilities from its compiled bytes (the legacy format and
// the one with 32-bit numbers); nothing when they are not an entry.
std::optional<TermInfo> parse_terminfo(std::string_view bytes);

// The directories searched for an entry, in order, from the environment
// (TERMINFO, HOME, TERMINFO_DIRS) and the usual places.
std::vector<std::string> terminfo_directories(char** environment);

// The entry of `name` in the first of `directories` that has it; nothing
// when none has (or the name cannot be a file's).
std::optional<TermInfo> find_terminfo(const std::string& name,
                                      const std::vector<std::string>& directories);

// Why the terminal host cannot draw in the terminal TERM names, or empty
// when it can: no TERM, a terminal that cannot address its cursor (dumb),
// or one the database does not know while it knows others.
std::string unusable_terminal(char** environment);

}  // namespace korvane::term
