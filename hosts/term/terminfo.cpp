// Reading the compiled terminfo entry.
#include "terminfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

namespace korvane::term {

namespace {

// Answers whether the terminal named by TERM can be drawn on, by going from the environment to a
// list of directories, from there to a file, and from its bytes to two capabilities.
// unusable_terminal drives this chain and turns the outcome into a message, where an empty string
// means the terminal is accepted. Nothing is cached, so each call reads the environment and the
// files again. Failure on the way is an empty optional, not an exception of this code's own.
constexpr int colors_number = 13;          // the index of "colors" among the numbers
constexpr int cursor_address_string = 10;  // and of "cup" among the strings

// Little-endian and sign-extended, so bytes 1A 01 give 282 and FF FF give -1, which lets callers
// test for absent values with a sign check. There is no bounds check: the caller must know that at
// + 1 is inside `bytes`.
int read16(std::string_view bytes, std::size_t at) {
    const auto lo = static_cast<unsigned char>(bytes[at]);
    const auto hi = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// Starts at the highest byte and shifts down to the lowest, unsigned until the final cast; at + 3
// must be inside `bytes`.
std::int32_t read32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    return static_cast<std::int32_t>(v);
}

// The result points into the environment's own string, just past the '='. Testing for '=' right
// after the name keeps TERM from matching TERMINFO=...; a null environment gives nullptr.
const char* value_of(char** environment, const char* name) {
    const std::size_t length = std::strlen(name);
    for (char** e = environment; e && *e; ++e) {
        if (std::strncmp(*e, name, length) == 0 && (*e)[length] == '=') return *e + length + 1;
    }
    return nullptr;
}

bool is_directory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<TermInfo> parse_terminfo(std::string_view bytes) {
    // The header is six 16-bit values, 12 bytes in all; the last of them, at offset 10, is not
    // needed here.
    if (bytes.size() < 12) return std::nullopt;
    const int magic = read16(bytes, 0);
    // The magic is written in octal and decides how wide each number is; any other value is
    // refused.
    const std::size_t number_size = magic == 0432 ? 2 : magic == 01036 ? 4 : 0;
    if (number_size == 0) return std::nullopt;
    const int names = read16(bytes, 2);
    const int booleans = read16(bytes, 4);
    const int numbers = read16(bytes, 6);
    const int strings = read16(bytes, 8);
    if (names < 0 || booleans < 0 || numbers < 0 || strings < 0) return std::nullopt;
    // Names and booleans take one byte each. With 6 and 3 of them the sum is 21, which the next
    // line pads to 22.
    std::size_t at = 12 + static_cast<std::size_t>(names) + static_cast<std::size_t>(booleans);
    at += at % 2;  // the numbers start on an even byte
    const std::size_t strings_at = at + static_cast<std::size_t>(numbers) * number_size;
    // This one check covers both reads below, since each index is first compared with its own
    // count. The counts are at most 32767, so the sums cannot overflow.
    if (strings_at + static_cast<std::size_t>(strings) * 2 > bytes.size()) return std::nullopt;
    TermInfo info;
    // An entry may stop before this index; colours then keeps its default of 0, the same as for a
    // negative value.
    if (numbers > colors_number) {
        const std::size_t where = at + colors_number * number_size;
        const std::int32_t v = number_size == 2 ? read16(bytes, where) : read32(bytes, where);
        info.colours = v > 0 ? static_cast<int>(v) : 0;
    }
    // A string's offset is negative when the entry lacks it.
    if (strings > cursor_address_string)
        info.cursor_addressing = read16(bytes, strings_at + cursor_address_string * 2) >= 0;
    return info;
}

// The order is the priority, as the search stops at the first entry that parses. Unset and empty
// variables are skipped alike, and a directory listed twice is merely tried twice.
std::vector<std::string> terminfo_directories(char** environment) {
    std::vector<std::string> directories;
    if (const char* own = value_of(environment, "TERMINFO"); own && *own)
        directories.emplace_back(own);
    if (const char* home = value_of(environment, "HOME"); home && *home)
        directories.push_back(std::string(home) + "/.terminfo");
    const char* const usual[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo",
                                 "/usr/lib/terminfo", "/usr/share/lib/terminfo"};
    if (const char* list = value_of(environment, "TERMINFO_DIRS"); list && *list) {
        std::stringstream parts(list);
        std::string part;
        while (std::getline(parts, part, ':')) {
            if (!part.empty()) directories.push_back(part);
        }
    }
    // Appended whatever the environment says, so the list is never empty.
    directories.insert(directories.end(), std::begin(usual), std::end(usual));
    return directories;
}

std::optional<TermInfo> find_terminfo(const std::string& name,
                                      const std::vector<std::string>& directories) {
    // The name becomes the last part of a path, so a slash or a leading dot, which could lead out
    // of the directory, is refused.
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') return std::nullopt;
    char hex[3];
    // "xterm" is looked for as x/xterm and then 78/xterm. The unsigned cast keeps a byte above 7F
    // at two digits, which is all the buffer holds beside its terminator.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
    for (const std::string& directory : directories) {
        // Entries are filed under their first letter, or its hex code.
        for (const std::string& sub : {std::string(1, name[0]), std::string(hex)}) {
            std::ifstream file(directory + "/" + sub + "/" + name, std::ios::binary);
            if (!file) continue;
            const std::string bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
            // A file that does not parse does not end the search; later directories may still have
            // a good one.
            if (auto info = parse_terminfo(bytes)) return info;
        }
    }
    return std::nullopt;
}

std::string unusable_terminal(char** environment) {
    const char* term = value_of(environment, "TERM");
    if (!term || !*term)
        return "the terminal has no name (TERM is not set); the terminal host needs one "
               "that can move its cursor";
    const std::string name = term;
    const std::vector<std::string> directories = terminfo_directories(environment);
    if (const std::optional<TermInfo> info = find_terminfo(name, directories)) {
        if (!info->cursor_addressing)
            return "the terminal (TERM=" + name +
                   ") cannot move its cursor; the terminal host needs one that can";
        return {};
    }
    // Reached only when no entry was found, so "dumb" is refused even on a system without a
    // database.
    if (name == "dumb")
        return "the terminal (TERM=dumb) cannot move its cursor; the terminal host needs one "
               "that can";
    // Without a database at all nothing is known either way.
    for (const std::string& directory : directories) {
        // One existing directory, even an empty one, counts as a database, and a name missing from
        // it is then refused.
        if (is_directory(directory))
            return "the terminal (TERM=" + name +
                   ") is not in the terminfo database; the terminal host needs one that can "
                   "move its cursor (TERM=xterm-256color names one most terminals can stand "
                   "in for)";
    }
    return {};
}

}  // namespace korvane::term
