// How the picture gets into the window: drawn by the program into the
// window's own pixels (SurfaceCanvas), or through one of SDL's renderers
// (RendererCanvas). The presenter holds one of them for its window.
#pragma once

#include "host/picture.h"

namespace korvane::sdl {

class Canvas {
  public:
    virtual ~Canvas() = default;

    // Draws `picture` and shows it. `whole`: the window's content was lost
    // or its size changed, so all of it must be shown again, not only what
    // changed since the last picture.
    virtual void show(const host::Picture& picture, bool whole) = 0;

    // After a device reset the renderer's textures have to be made again.
    virtual void drop_textures() {}

    // The display is lost: forget what lives on its server without freeing
    // it there, so that destroying the canvas talks to nobody.
    virtual void abandon() {}
};

}  // namespace korvane::sdl
