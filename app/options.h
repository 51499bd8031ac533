// The options of the korvane executable: which host shows the emulated PC
// and how. The game itself takes no arguments, so anything else on the
// command line is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace korvane::app {

struct Options {
    enum class Kind { sdl, headless };
    Kind host = Kind::sdl;
    pc::Adapter adapter = pc::Adapter::vga;
    bool mouse = true;
    bool help = false;
    bool version = false;
    // sdl
    int scale = 0;
    bool mute = false;
    // headless
    std::string script;
    std::string trace;
    std::string screenshot;
    std::int64_t epoch = 0;
    bool frozen_time = false;
    long fail_alloc = 0;
    // A known option with a bad value ("--adapter=cga"); empty when all is well.
    std::string error;
};

// Reads the options from argv[1..argc-1].
Options parse_options(int argc, const char* const* argv);

// The text --help prints.
std::string options_help();

}  // namespace korvane::app
