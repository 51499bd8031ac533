// Remembering the filled ellipses of the graphics screen while they stay intact.
#include "machine/ellipses.h"

#include <algorithm>
#include <cstring>

namespace korvane::pc {

void EllipseBoard::box(const Framebuffer& screen, int x, int y, int rx, int ry, Ellipse& e) {
    e.left = std::max(0, x - rx);
    e.top = std::max(0, y - ry);
    e.right = std::min(screen.width, x + rx + 1);
    e.bottom = std::min(screen.height, y + ry + 1);
}

namespace {

// Whether (px, py) is inside the ellipse, a pixel in from its outline: what
// its fill shows, and what an outline of a neighbour touching it leaves alone.
bool inner(const host::FilledEllipse& e, int px, int py) {
    const long long a = std::max(1, e.x_radius - 1);
    const long long b = std::max(1, e.y_radius - 1);
    const long long dx = px - e.x;
    const long long dy = py - e.y;
    return dx * dx * b * b + dy * dy * a * a < a * a * b * b;
}

}  // namespace

void EllipseBoard::keep_pixels(const Framebuffer& screen, Ellipse& e) {
    e.spans.clear();
    e.pixels.clear();
    for (int y = e.top; y < e.bottom; ++y) {
        int first = e.right, last = e.left - 1;
        for (int x = e.left; x < e.right; ++x) {
            if (!inner(e.shape, x, y)) continue;
            first = std::min(first, x);
            last = x;
        }
        e.spans.push_back({first, last + 1});
        for (int x = first; x <= last; ++x) e.pixels.push_back(screen.get(x, y));
    }
}

bool EllipseBoard::unchanged(const Framebuffer& screen, const Ellipse& e) {
    if (e.right > screen.width || e.bottom > screen.height) return false;
    const std::uint8_t* kept = e.pixels.data();
    for (int y = e.top; y < e.bottom; ++y) {
        const auto [first, end] = e.spans[static_cast<std::size_t>(y - e.top)];
        if (end <= first) continue;
        const auto count = static_cast<std::size_t>(end - first);
        if (std::memcmp(&screen.pixels[screen.index(first, y)], kept, count) != 0) return false;
        kept += count;
    }
    return true;
}

void EllipseBoard::drawing(const Framebuffer& screen, int x, int y, int rx, int ry) {
    Ellipse coming;
    coming.shape = host::FilledEllipse{x, y, rx, ry, 0, 0, 0};
    box(screen, x, y, rx, ry, coming);
    for (Ellipse& e : ellipses_) {
        const bool inside = e.left <= coming.left && e.top <= coming.top &&
                            coming.right <= e.right && coming.bottom <= e.bottom &&
                            !(e.left == coming.left && e.top == coming.top &&
                              e.right == coming.right && e.bottom == coming.bottom);
        e.holds_new = inside && unchanged(screen, e);
    }
}

void EllipseBoard::drawn(const Framebuffer& screen, int x, int y, int rx, int ry, int pattern,
                         std::uint8_t colour, std::uint8_t outline) {
    checked_ = false;
    Ellipse drawn_now;
    drawn_now.shape = host::FilledEllipse{x, y, rx, ry, pattern, colour, outline};
    box(screen, x, y, rx, ry, drawn_now);
    // Those it lies in are as drawn, with it on top.
    for (Ellipse& e : ellipses_) {
        if (e.holds_new) keep_pixels(screen, e);
        e.holds_new = false;
    }
    if (drawn_now.left >= drawn_now.right || drawn_now.top >= drawn_now.bottom) return;
    keep_pixels(screen, drawn_now);
    std::erase_if(ellipses_, [&](const Ellipse& old) {
        return old.left == drawn_now.left && old.top == drawn_now.top &&
               old.right == drawn_now.right && old.bottom == drawn_now.bottom;
    });
    ellipses_.push_back(std::move(drawn_now));
}

void EllipseBoard::clear() {
    ellipses_.clear();
    shown_.clear();
    checked_ = false;
}

std::span<const host::FilledEllipse> EllipseBoard::intact(const Framebuffer& screen) {
    if (checked_) return shown_;
    checked_ = true;
    std::erase_if(ellipses_, [&](const Ellipse& e) { return !unchanged(screen, e); });
    shown_.clear();
    for (const Ellipse& e : ellipses_) shown_.push_back(e.shape);
    return shown_;
}

}  // namespace korvane::pc
