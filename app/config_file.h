// The player's choices remembered: the window's and the terminal's options
// written once in $XDG_CONFIG_HOME/korvane/korvane.conf, one a line in the
// command line's spelling without the dashes, blank lines and lines
// beginning with # ignored:
//
//   # the monitor I had
//   adapter=ega
//   mute
//
// The file is read only for the hosts a player plays on (those that keep
// their games: the window, the terminal, the text host), never headless; an option the
// chosen host does not take is left for the other one. The command line
// wins over the file; a bad line refuses the run, naming the file and the
// line. The file comes from outside: only a regular file of at most
// max_config_bytes is read, and opening it never waits (a FIFO is refused).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "options.h"

namespace korvane::app {

constexpr std::size_t max_config_bytes = 64 * 1024;

// "$XDG_CONFIG_HOME/korvane/korvane.conf", with "$HOME/.config" when that is
// unset, empty or not absolute; empty when there is no home either.
std::string config_path();

struct ConfigFile {
    // The options it sets that the host takes, as the command line spells
    // them ("--adapter=ega"), in the file's order.
    std::vector<std::string> arguments;
    // Why the file cannot be taken ("FILE:3: ..."); empty when all is well.
    std::string error;
};

// Reads the file at `path` for a run of `o`'s host (one of `hosts`); no
// file there is no error.
ConfigFile read_config(const std::string& path, std::span<const HostRow> hosts, const Options& o);

// The options of the command line `argv` (parsed as `command_line`) over
// those of the file: what the file sets stands unless the command line sets
// it too. The file's adapter and mouse are not the command line's, so a
// recording or a resumed game that states its own takes them over.
Options with_config(int argc, const char* const* argv, std::span<const HostRow> hosts,
                    const ConfigFile& file, const Options& command_line);

}  // namespace korvane::app
