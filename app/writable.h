// The run's output files checked before any of them is opened. A trace, a
// recording or a log is emptied when it is opened; were one opened before
// another is found unwritable, the refused run would have destroyed it.
// Each is checked as its opening would find it, without emptying or leaving
// anything: an existing file is opened to write and closed, a new one made
// and removed at once, and a pipe or a device only asked whether it may be
// written.
#pragma once

#include <string>
#include <vector>

namespace korvane::app {

// "FILE: REASON" for the first of `paths` that could not be opened to
// write; empty when every one can be.
std::string first_unwritable(const std::vector<std::string>& paths);

}  // namespace korvane::app
