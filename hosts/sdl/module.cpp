// The window host's module entry: the table of what the executable may ask
// of it.
#include "module.h"

extern "C" __attribute__((visibility("default"))) const korvane::sdl::WindowModule*
korvane_window_module() {
    static const korvane::sdl::WindowModule module{korvane::sdl::display_available,
                                                   korvane::sdl::make_sdl_host};
    return &module;
}
