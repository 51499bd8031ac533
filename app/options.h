// The options of the korvane executable: which host shows the emulated PC
// and how. The game itself takes no arguments, so anything that is not one
// of these options is ignored, as the game ignores its command line.
#pragma once

#include <cstdint>
#include <string>

#include "machine/machine.h"

namespace korvane::app {

// The hosts the PC can run on: the executable's three, and the browser
// page's (built apart, by emscripten, with its own main).
enum class HostKind { sdl, headless, term, web };

// "sdl", "headless", "term" or "web".
const char* host_name(HostKind host);

struct Options {
    HostKind host = HostKind::sdl;
    bool host_given = false;  // --host= was on the command line
    pc::Adapter adapter = pc::Adapter::vga;
    bool adapter_given = false;  // --adapter was on the command line
    bool mouse = true;
    bool help = false;
    bool version = false;
    std::string trace;
    std::string screenshot;
    // sdl
    int scale = 0;
    bool mute = false;  // also web
    std::string record;
    std::string replay;
    bool text_in_window = false;
    // term
    std::string term_mode;  // "symbols", "sixel" or "kitty"; empty: the best the terminal has
    bool bell = false;
    std::string term_log;
    // headless (epoch and frozen time also web)
    std::string script;
    std::int64_t epoch = 0;
    bool epoch_given = false;  // the web host keeps the real calendar unless given
    bool frozen_time = false;
    long fail_alloc = 0;
    // What is wrong with the command line ("bad option value: --adapter=cga",
    // an option the chosen host does not take); empty when all is well.
    std::string error;
};

// The largest window scale, a multiple of 640 x 480.
constexpr int max_scale = 16;

// Reads the options from argv[1..argc-1] for `host` (or the host --host names).
Options parse_options(int argc, const char* const* argv, HostKind host = HostKind::sdl);

// The text --help prints.
std::string options_help();

}  // namespace korvane::app
