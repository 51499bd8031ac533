// Loading the window host's module when a window is wanted, from beside the
// executable (the build) or where it is installed.
#pragma once

#include <string>

#include "sdl/module.h"

namespace korvane::app {

// The loaded module's table; null, with why in `error`, when it cannot be
// loaded (SDL missing, the module not installed). Loaded once, kept loaded.
const sdl::WindowModule* window_module(std::string& error);

}  // namespace korvane::app
