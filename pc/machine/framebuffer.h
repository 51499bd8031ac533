// A rectangle of palette indices: the memory behind the graphics screen and
// the rendered text page. Writes outside the rectangle are dropped, which is
// how every drawing operation is clipped to the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace korvane::pc {

struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    void resize(int w, int h);
    void clear(std::uint8_t colour = 0);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The place of (x, y) in `pixels`; only for a point inside.
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
    void put(int x, int y, std::uint8_t colour) {
        if (inside(x, y)) pixels[index(x, y)] = colour;
    }
    std::uint8_t get(int x, int y) const { return inside(x, y) ? pixels[index(x, y)] : 0; }
};

}  // namespace korvane::pc
