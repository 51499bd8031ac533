// The SDL host: the emulated PC shown in a real window, with the keyboard,
// the mouse and the speaker of the machine the game runs on.
#pragma once

#include <memory>

#include "host/board_cells.h"
#include "host/host.h"

namespace korvane::sdl {

struct SdlOptions {
    int scale = 0;      // window size as a multiple of 640x480; 0 = pick one from the desktop
    bool mute = false;  // no speaker sound
    host::MouseMapping mouse_mapping = host::MouseMapping::cells;
    bool contrast = false;  // the contrast look (host/contrast.h)
};

// Whether a window can be opened here: one of SDL's video drivers reaches a
// display. Leaves SDL's video shut again.
bool display_available();

// A host that opens its window at open_display() and its audio at the first
// tone. Creating it does not touch the display.
std::unique_ptr<host::Host> make_sdl_host(const SdlOptions& options);

}  // namespace korvane::sdl
