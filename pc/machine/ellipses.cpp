// Remembering the filled ellipses of the graphics screen while they stay intact.
#include "machine/ellipses.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvane::pc {

void EllipseBoard::box(const Framebuffer& screen, int x, int y, int rx, int ry, Ellipse& e) {
    e.left = std::max(0, x - rx);
    e.top = std::max(0, y - ry);
    e.right = std::min(screen.width, x + rx + 1);
    e.bottom = std::min(screen.height, y + ry + 1);
}

namespace {

// How far from the centre column row `dy` (from the centre row) of the
// ellipse reaches inside it, a pixel in from its outline (what its fill
// shows, and what an outline of a neighbour touching it leaves alone): the
// largest d with (d, dy) inside; -1 when the row is not inside at all.
long long inner_reach(const host::FilledEllipse& e, long long dy) {
    const long long a = std::max(1, e.x_radius - 1);
    const long long b = std::max(1, e.y_radius - 1);
    // (d, dy) is inside when d * d * b * b + dy * dy * a * a < a * a * b * b.
    const long long room = a * a * b * b - dy * dy * a * a;
    if (room <= 0) return -1;
    auto d =
        static_cast<long long>(std::sqrt(static_cast<double>(room) / static_cast<double>(b * b)));
    while ((d + 1) * (d + 1) * b * b < room) ++d;
    while (d >= 0 && d * d * b * b >= room) --d;
    return d;
}

}  // namespace

void EllipseBoard::find_spans(Ellipse& e) {
    e.spans.clear();
    e.row_starts.clear();
    e.inside = {};
    std::size_t kept = 0;
    for (int y = e.top; y < e.bottom; ++y) {
        e.row_starts.push_back(kept);
        int first = e.right, end = e.left;
        const long long reach = inner_reach(e.shape, y - e.shape.y);
        if (reach >= 0) {
            first = static_cast<int>(std::max<long long>(e.left, e.shape.x - reach));
            end = static_cast<int>(std::min<long long>(e.right, e.shape.x + reach + 1));
            if (end <= first) {
                first = e.right;
                end = e.left;
            }
        }
        e.spans.push_back({first, end});
        if (end > first) {
            kept += static_cast<std::size_t>(end - first);
            e.inside.add({first, y, end, y + 1});
        }
    }
    e.pixels.resize(kept);
}

void EllipseBoard::keep_pixels(const Framebuffer& screen, Ellipse& e) {
    for (int y = e.top; y < e.bottom; ++y) {
        const auto row = static_cast<std::size_t>(y - e.top);
        const auto [first, end] = e.spans[row];
        if (end <= first) continue;
        std::memcpy(e.pixels.data() + e.row_starts[row], &screen.pixels[screen.index(first, y)],
                    static_cast<std::size_t>(end - first));
    }
}

bool EllipseBoard::unchanged(const Framebuffer& screen, const Ellipse& e, const ScreenBox& within) {
    if (e.right > screen.width || e.bottom > screen.height) return false;
    const int top = std::max(e.top, within.top);
    const int bottom = std::min(e.bottom, within.bottom);
    for (int y = top; y < bottom; ++y) {
        const auto row = static_cast<std::size_t>(y - e.top);
        const auto [first, end] = e.spans[row];
        const int from = std::max(first, within.left);
        const int to = std::min(end, within.right);
        if (to <= from) continue;
        const std::uint8_t* kept = e.pixels.data() + e.row_starts[row] + (from - first);
        if (std::memcmp(&screen.pixels[screen.index(from, y)], kept,
                        static_cast<std::size_t>(to - from)) != 0) {
            return false;
        }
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
    listed_ = false;
    Ellipse drawn_now;
    drawn_now.shape = host::FilledEllipse{x, y, rx, ry, pattern, colour, outline};
    box(screen, x, y, rx, ry, drawn_now);
    // Those it lies in are as drawn, with it on top.
    for (Ellipse& e : ellipses_) {
        if (e.holds_new) keep_pixels(screen, e);
        e.holds_new = false;
    }
    if (drawn_now.left >= drawn_now.right || drawn_now.top >= drawn_now.bottom) return;
    const auto same_box = [&](const Ellipse& old) {
        return old.left == drawn_now.left && old.top == drawn_now.top &&
               old.right == drawn_now.right && old.bottom == drawn_now.bottom;
    };
    // Drawn again where it was (a cell redrawn): its inside is the same.
    const auto again = std::find_if(ellipses_.begin(), ellipses_.end(), [&](const Ellipse& old) {
        return same_box(old) && old.shape.x == x && old.shape.y == y && old.shape.x_radius == rx &&
               old.shape.y_radius == ry;
    });
    if (again != ellipses_.end()) {
        drawn_now.spans = std::move(again->spans);
        drawn_now.row_starts = std::move(again->row_starts);
        drawn_now.pixels = std::move(again->pixels);
        drawn_now.inside = again->inside;
    } else {
        find_spans(drawn_now);
    }
    keep_pixels(screen, drawn_now);
    std::erase_if(ellipses_, same_box);
    ellipses_.push_back(std::move(drawn_now));
}

void EllipseBoard::clear() {
    ellipses_.clear();
    shown_.clear();
    touched_.clear();
    listed_ = false;
}

std::span<const host::FilledEllipse> EllipseBoard::intact(const Framebuffer& screen) {
    if (!touched_.empty()) {
        // Only what is drawn over an inside can change it.
        const std::size_t dropped = std::erase_if(ellipses_, [&](const Ellipse& e) {
            return !touched_.all_meeting(
                e.inside, [&](const ScreenBox& touched) { return unchanged(screen, e, touched); });
        });
        touched_.clear();
        if (dropped > 0) listed_ = false;
    }
    if (listed_) return shown_;
    listed_ = true;
    shown_.clear();
    for (const Ellipse& e : ellipses_) shown_.push_back(e.shape);
    return shown_;
}

}  // namespace korvane::pc
