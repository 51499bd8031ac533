// Looking at the emulated graphics screen in the PC tests: the box
// around everything drawn, and whole regions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "machine/machine.h"
#include "pc/graphics.h"

namespace korvane::testing {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    bool operator==(const Box&) const = default;
};

// The smallest box holding every pixel that is not 0.
inline Box drawn_box() {
    Box b;
    for (int y = 0; y <= getmaxy(); ++y) {
        for (int x = 0; x <= getmaxx(); ++x) {
            if (pc::pixel(x, y) == 0) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

inline std::vector<std::uint8_t> whole_screen() {
    std::vector<std::uint8_t> out;
    for (int y = 0; y <= getmaxy(); ++y) {
        for (int x = 0; x <= getmaxx(); ++x) out.push_back(pc::pixel(x, y));
    }
    return out;
}

inline void clear_screen() {
    setfillstyle(EMPTY_FILL, 0);
    bar(0, 0, getmaxx(), getmaxy());
}

}  // namespace korvane::testing
