// The script the headless host plays: one event a line, with the time it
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
//   end STATUS      the host ends the run with STATUS (0..255), as when
//                   the display is lost; `close` is `end 0`
//   calendar S      the calendar clock reads S seconds from here on (then
//                   runs on with the virtual clock, or stays with frozen time)
//   real MS         the events that follow came MS ms of real time after
//                   the start of the run recorded; a replay in a window
//                   keeps that pace, the headless host ignores it
//
// A script recorded from a window starts with the settings the run had,
// before any wait or event:
//
//   adapter NAME       vga, ega, herc or none
//   mouse-driver on    or off: whether a mouse driver answers
//   version V          the program version that recorded it (0.93)
//
// A recording (a file --replay shows, a kept game, a link) is data from
// outside: it may hold only what the recorder writes, never `shot` (which
// writes a file) nor `text`.
//
// Blank lines and lines starting with "#" are ignored. Codes are 1..255 (a
// NUL byte is no key either, nor part of a file name); numbers take at most
// one sign; the waits may add up to max_script_ms at most; real times never
// go back. A script holds at most max_script_bytes, a line at most
// max_line_bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/calendar.h"
#include "host/host.h"

namespace korvane::recording {

// Far more than any scripted game needs (a long one is some 100 KB), and
// little enough to be read and held without trouble.
constexpr std::size_t max_script_bytes = 1 << 20;
constexpr std::size_t max_line_bytes = 4096;
// A day: polling through it takes the headless host a few seconds.
constexpr std::uint64_t max_script_ms = 24ull * 60 * 60 * 1000;

struct ScriptEvent {
    enum class Kind { input, shot };
    Kind kind = Kind::input;
    std::uint64_t due = 0;   // virtual milliseconds
    host::InputEvent input;  // for input events
    std::string file;        // for shots
    std::int64_t real = -1;  // ms of real time in the run recorded; -1 when not told
    std::size_t offset = 0;  // where its line starts in the script's text, in bytes
};

// The settings a script states in its first lines; unset when it does not.
struct ScriptSettings {
    std::optional<std::string> adapter;  // "vga", "ega", "herc" or "none"
    std::optional<bool> mouse;           // a mouse driver answers
    std::optional<std::string> version;  // the program's, "0.93"
};

struct ScriptResult {
    std::vector<ScriptEvent> events;
    std::vector<host::CalendarSetting> calendar;  // in the order they fall due
    ScriptSettings settings;
    std::string error;  // "NAME:LINE: what is wrong"; empty when the script is good
    bool ok() const { return error.empty(); }
};

// What a script may hold: a script of the user's own (--script=FILE) every
// command, a recording only the lines the recorder writes.
enum class ScriptSource { own, recording };

// Parses `text`; `name` names the script in error messages. Stops at the
// first bad line; a text longer than max_script_bytes is refused whole.
ScriptResult parse_script(std::string_view text, const std::string& name,
                          ScriptSource source = ScriptSource::own);

// The part of the script `text` played before the event whose line starts
// at `next` (all of it when none is left): the lines before it, less the
// waits and real times that only lead up to it, ending with a newline. A
// journal that ends there replays to the moment that event was next.
std::string played_part(std::string_view text, std::optional<std::size_t> next);

// Reads and parses the file at `path` (record/reader.h reads every
// recording); a file that cannot be read (a directory, one longer than
// max_script_bytes) is an error.
ScriptResult load_script(const std::string& path, ScriptSource source = ScriptSource::own);

}  // namespace korvane::recording
