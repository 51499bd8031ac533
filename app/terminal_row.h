// The rows of the hosts in a terminal (the terminal's and the text host's)
// in the executable's host table, on the systems that build them (not
// Windows, where a game opens a window).
#pragma once

#include <span>
#include <string_view>

#include "host_table.h"

namespace korvane::app {

// Their rows; none where there are no hosts in a terminal.
std::span<const HostRow> terminal_rows();

// The window's fallback: "term" when no window can be opened but the game
// was started from a terminal (the options adjusted to it), otherwise empty.
std::string_view terminal_instead(Options& o);

// What --help says where there is no terminal host; empty where there is.
std::string_view terminal_absence();

}  // namespace korvane::app
