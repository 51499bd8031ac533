// The window host as a module of its own, loaded only when a window is
// wanted: no other run of the executable maps SDL and the libraries it
// brings (audio, X11, Wayland, D-Bus). The module exports one function,
// named by window_module_entry, that returns this table.
#pragma once

#include <memory>

#include "host/host.h"
#include "sdl_host.h"

namespace korvane::sdl {

struct WindowModule {
    bool (*display_available)();
    std::unique_ptr<host::Host> (*make_host)(const SdlOptions& options);
};

constexpr const char* window_module_entry = "korvane_window_module";
// The module's file name.
constexpr const char* window_module_file = "korvane-window.so";

}  // namespace korvane::sdl
