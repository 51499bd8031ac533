// The window host as a module of its own, loaded only when a window is
// wanted: no other run of the executable maps SDL and the libraries it
// brings (audio, X11, Wayland, D-Bus). The module exports one function,
// named by window_module_entry, that returns this table.
//
// A module and the executable that loads it must agree on the table, the
// options and the host interface, or the first call crashes: the table
// begins with window_module_abi, raised whenever one of them changes, and
// the sizes of the table and the options, all checked by the loader before
// anything else is used. (A module from before the table had them has no
// entry of this name.)
#pragma once

#include <cstdint>
#include <memory>

#include "host/host.h"
#include "sdl_host.h"

namespace korvane::sdl {

constexpr std::uint32_t window_module_abi = 3;

struct WindowModule {
    // Never moved nor changed: how a loader tells a module of its own kind.
    std::uint32_t abi = window_module_abi;
    std::uint32_t size = sizeof(WindowModule);
    std::uint32_t options_size = sizeof(SdlOptions);

    bool (*display_available)() = nullptr;
    std::unique_ptr<host::Host> (*make_host)(const SdlOptions& options) = nullptr;
};

constexpr const char* window_module_entry = "korvane_window_module_v2";
// The module's file name (korvane-window.so, or .dll on Windows), as the
// build names it.
constexpr const char* window_module_file = KORVANE_WINDOW_MODULE_FILE;

}  // namespace korvane::sdl
