// End-to-end helper: runs the real korvane executable on the headless host
// with a script, as a player would play, and collects what came out.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace korvane::testing {

struct Run {
    int status = -1;                  // exit status
    std::string out;                  // standard output
    std::string err;                  // standard error
    std::vector<std::string> trace;   // trace lines, "TIME EVENT"
    std::vector<std::string> events;  // the same without times
    std::string screenshot;           // path of the PNG written at exit ("" if none)
    std::string dir;                  // the directory it ran in, with its files
};

// Runs `korvane --host=headless --frozen-time --script=<script> --trace=...
// --screenshot=... <extra_args>` in a fresh temporary directory. `in_child`,
// when given, runs in the child just before korvane starts (to close a
// descriptor, set a limit, change the environment).
Run run_korvane(const std::string& script, const std::vector<std::string>& extra_args = {},
                const std::function<void()>& in_child = {});

// Runs korvane with exactly `args` (no host options added) in a fresh
// temporary directory, `in_child` as above; only status, out, err and dir
// are filled in.
Run run_korvane_as_is(const std::vector<std::string>& args,
                      const std::function<void()>& in_child = {});

// Reads a PNG written by the headless host: width, height and 0xRRGGBB pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned> rgb;
    unsigned at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
Image read_png(const std::string& path);

}  // namespace korvane::testing
