// The run's files must be different files: an output named as the script
// it plays, or as another output, would destroy it. Two names are the same
// file when they are the same regular file (device and inode, through links
// of either kind), or name the same path where no file is yet. Devices and
// pipes (/dev/null, a process substitution) may be named more than once.
#pragma once

#include <string>
#include <vector>

namespace korvane::app {

struct NamedFile {
    std::string what;  // "--trace", "a shot of --script"
    std::string path;
};

// "--script and --trace name the same file: game.rec" for the first two
// that are the same file; empty when none are.
std::string same_file(const std::vector<NamedFile>& files);

}  // namespace korvane::app
