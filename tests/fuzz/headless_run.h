// Running the korvane executable on the headless host with one input
// stream, in a directory of its own, and collecting how it ended.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvane::fuzz {

struct Outcome {
    int status = -1;                 // exit status; 128 + signal when killed
    std::string err;                 // standard error
    std::vector<std::string> trace;  // trace lines, "TIME EVENT"
};

// Writes `script` to `dir`/script.txt and runs `exe --host=headless
// --script=... --trace=... <args>` there. A run still going after
// `kill_after_s` seconds is killed (a hang must not stall the suite).
Outcome run_headless(const std::string& exe, const std::filesystem::path& dir,
                     const std::string& script, const std::vector<std::string>& args,
                     int kill_after_s);

}  // namespace korvane::fuzz
