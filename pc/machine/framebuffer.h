// A rectangle of palette indices: the memory behind the graphics screen and
// the rendered text page. Writes outside the rectangle are dropped, which is
// how every drawing operation is clipped to the screen.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvane::pc {

// A box of the screen, right and bottom exclusive; empty when it holds no
// pixel. Boxes may reach past the screen.
struct ScreenBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
    bool meets(const ScreenBox& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    // Grows to hold `o` too.
    void add(const ScreenBox& o) {
        if (o.empty()) return;
        if (empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
    // Everything, whatever the screen's size.
    static ScreenBox all() { return {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2}; }
    // The pixels of an inclusive rectangle, its corners in either order.
    static ScreenBox corners(int x0, int y0, int x1, int y1) {
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
    }
};

// The boxes drawn in since the last look: a few kept apart (a message at
// the bottom, a cell on the board), more merged into one.
class TouchedBoxes {
  public:
    void add(const ScreenBox& box) {
        if (box.empty()) return;
        if (count_ == boxes_.size()) {
            for (std::size_t i = 1; i < count_; ++i) boxes_[0].add(boxes_[i]);
            count_ = 1;
        }
        boxes_[count_++] = box;
        bounds_.add(box);
    }
    bool empty() const { return count_ == 0; }
    // Whether `keeps(box)` holds for every box touched that meets `area`.
    template <class Keeps>
    bool all_meeting(const ScreenBox& area, Keeps keeps) const {
        if (!bounds_.meets(area)) return true;
        for (std::size_t i = 0; i < count_; ++i) {
            if (boxes_[i].meets(area) && !keeps(boxes_[i])) return false;
        }
        return true;
    }
    void clear() {
        count_ = 0;
        bounds_ = {};
    }

  private:
    std::array<ScreenBox, 8> boxes_{};
    ScreenBox bounds_;  // holds them all
    std::size_t count_ = 0;
};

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
