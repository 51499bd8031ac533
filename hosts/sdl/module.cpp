// The window host's module entry (window_module_entry names it): the table
// of what the executable may ask of it.
#include "module.h"

// KORVANE_MODULE_EXPORT, from the build, makes it the one function the
// module exports.
extern "C" KORVANE_MODULE_EXPORT const korvane::sdl::WindowModule* korvane_window_module_v2() {
    static const korvane::sdl::WindowModule module{
        .display_available = korvane::sdl::display_available,
        .make_host = korvane::sdl::make_sdl_host};
    return &module;
}
