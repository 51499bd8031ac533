// The headless host's input script: one event a line, with the time it
// falls due on the virtual clock.
//
//   wait MS         later events fall due MS milliseconds later
//   key C           one key: a single character, or a decimal or 0x code
//   text STRING     each character of the rest of the line a key
//   scan CODE       a key without a character code (read as 0, then CODE)
//   mouse X Y       pointer position in mouse-driver coordinates (clamped)
//   press B         button B (left, right or middle) goes down
//   release B       ... and up
//   shot FILE       the screen written as PNG
//   close           the window is closed
//
// Blank lines and lines starting with "#" are ignored. Codes are 1..255 (a
// NUL byte is no key either); numbers take at most one sign; the waits may
// add up to 2^63 - 1 ms at most.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace korvane::headless {

struct ScriptEvent {
    enum class Kind { input, shot };
    Kind kind = Kind::input;
    std::uint64_t due = 0;   // virtual milliseconds
    host::InputEvent input;  // for input events
    std::string file;        // for shots
};

struct ScriptResult {
    std::vector<ScriptEvent> events;
    std::string error;  // "NAME:LINE: what is wrong"; empty when the script is good
    bool ok() const { return error.empty(); }
};

// Parses `text`; `name` names the script in error messages. Stops at the
// first bad line.
ScriptResult parse_script(std::string_view text, const std::string& name);

// Reads and parses the file at `path`; a file that cannot be read is an error.
ScriptResult load_script(const std::string& path);

}  // namespace korvane::headless
