// Drawing the contrast look from a copy of the screen and what it shows.
#include "host/contrast.h"

#include <algorithm>
#include <cstring>

#include "host/screen_text.h"

namespace korvane::host {

namespace {

// The look's palette entries: what the game's own drawing never uses on
// any adapter (it draws in 0, 1 and the highest colour only).
constexpr std::uint8_t black = 0;
constexpr std::uint8_t ink = 1;  // the fill patterns' ink, white where it is left
constexpr std::uint8_t yours_index = 2;
constexpr std::uint8_t computers_index = 3;
constexpr std::uint8_t cursor_index = 13;
constexpr std::uint8_t white = 15;
constexpr std::uint32_t white_rgb = 0xFFFFFF;

constexpr int yours_pattern = 7;
constexpr int computers_pattern = 11;
// The black ring inside a cell's outline, in pixels.
constexpr int margin = 2;

std::uint8_t side_index(int pattern) {
    if (pattern == yours_pattern) return yours_index;
    if (pattern == computers_pattern) return computers_index;
    return black;
}

// How far from the centre column row `dy` of an ellipse with (inner) radii
// a and b reaches: the largest d with d * d * b * b + dy * dy * a * a <
// a * a * b * b, or -1 when the row is not inside.
long long reach(long long a, long long b, long long dy) {
    if (a <= 0 || b <= 0) return -1;
    const long long room = a * a * b * b - dy * dy * a * a;
    if (room <= 0) return -1;
    long long d = 0;
    while ((d + 1) * (d + 1) * b * b < room) ++d;
    return d;
}

bool within(const FilledEllipse& e, int grow, int x, int y) {
    const long long a = e.x_radius + grow;
    const long long b = e.y_radius + grow;
    const long long dx = x - e.x;
    const long long dy = y - e.y;
    return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}

}  // namespace

bool ContrastLook::keep(const Screen& screen) {
    const bool text = screen.text != nullptr;
    const std::size_t size =
        static_cast<std::size_t>(std::max(0, screen.width) * std::max(0, screen.height));
    bool same = text == on_text_page_ && screen.width == width_ && screen.height == height_ &&
                screen.pixels && size == pixels_.size() &&
                std::memcmp(screen.pixels, pixels_.data(), size) == 0 &&
                std::equal(screen.ellipses.begin(), screen.ellipses.end(), ellipses_.begin(),
                           ellipses_.end()) &&
                screen.labels.size() == labels_.size();
    for (std::size_t i = 0; same && i < labels_.size(); ++i) {
        const TextLabel& a = screen.labels[i];
        const TextLabel& b = labels_[i].label;
        same = a.x == b.x && a.y == b.y && a.scale == b.scale && a.colour == b.colour &&
               a.text == labels_[i].text;
    }
    if (same && text) same = text_ == std::string(screen.text, 80 * 25);
    if (same) return false;

    on_text_page_ = text;
    width_ = screen.width;
    height_ = screen.height;
    pixels_.assign(screen.pixels, screen.pixels + size);
    if (screen.palette) std::copy(screen.palette, screen.palette + 16, palette_.begin());
    text_ = text ? std::string(screen.text, 80 * 25) : std::string();
    labels_.clear();
    for (const TextLabel& l : screen.labels) labels_.push_back({l, std::string(l.text)});
    label_views_.clear();
    for (Label& l : labels_) {
        TextLabel view = l.label;
        view.text = l.text;
        label_views_.push_back(view);
    }
    ellipses_.assign(screen.ellipses.begin(), screen.ellipses.end());
    looked_ = false;
    return true;
}

Screen ContrastLook::drawn() const {
    Screen s;
    s.width = width_;
    s.height = height_;
    s.pixels = pixels_.data();
    s.palette = palette_.data();
    if (on_text_page_) {
        s.text = text_.data();
        return s;
    }
    s.labels = label_views_;
    s.ellipses = ellipses_;
    return s;
}

const Screen& ContrastLook::looked() {
    if (!looked_) {
        if (on_text_page_) {
            look_ = drawn();
        } else {
            make_look();
        }
        looked_ = true;
    }
    return look_;
}

void ContrastLook::make_look() {
    look_pixels_ = pixels_;
    look_palette_ = palette_;
    look_palette_[black] = 0x000000;
    look_palette_[ink] = white_rgb;
    look_palette_[yours_index] = yours;
    look_palette_[computers_index] = computers;
    look_palette_[cursor_index] = cursor;
    look_palette_[white] = white_rgb;
    const int w = width_;
    const int h = height_;
    auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x);
    };

    int cell_radius = 0;
    std::uint8_t fill = ink;
    for (const FilledEllipse& e : ellipses_) {
        if (e.x_radius > cell_radius) {
            cell_radius = e.x_radius;
            fill = e.colour;
        }
    }

    // The pattern bars of the side panels: the fill's ink outside every
    // circle and every text, in the third of the screen whose panel is
    // labelled PLAYER or PC.
    covered_.assign(pixels_.size(), 0);
    for (const FilledEllipse& e : ellipses_) {
        for (int y = std::max(0, e.y - e.y_radius - 1); y <= std::min(h - 1, e.y + e.y_radius + 1);
             ++y) {
            const int from = std::max(0, e.x - e.x_radius - 1);
            const int to = std::min(w - 1, e.x + e.x_radius + 1);
            if (from <= to)
                std::fill_n(covered_.begin() + static_cast<long>(at(from, y)), to - from + 1, 1);
        }
    }
    for (const TextLabel& l : label_views_) {
        const int right = l.x + 8 * l.scale * static_cast<int>(l.text.size());
        for (int y = std::max(0, l.y); y < std::min(h, l.y + 8 * l.scale); ++y) {
            for (int x = std::max(0, l.x); x < std::min(w, right); ++x) covered_[at(x, y)] = 1;
        }
    }
    const ScreenText words = screen_text(drawn());
    auto panel = [](const std::string& said) {
        const std::string spaced = " " + said + " ";
        if (spaced.find(" PLAYER ") != std::string::npos) return yours_index;
        if (spaced.find(" PC ") != std::string::npos) return computers_index;
        return ink;
    };
    // Each third's bar, found by its ink, is filled solid.
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    } boxes[2];
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool on_left = 3L * x < w;
            if (!(on_left || 3L * x >= 2L * w) || covered_[at(x, y)] || pixels_[at(x, y)] != fill)
                continue;
            Box& b = boxes[on_left ? 0 : 1];
            b.left = std::min(b.left, x);
            b.top = std::min(b.top, y);
            b.right = std::max(b.right, x);
            b.bottom = std::max(b.bottom, y);
        }
    }
    const std::uint8_t sides[2] = {panel(words.left), panel(words.right)};
    for (int k = 0; k < 2; ++k) {
        for (int y = boxes[k].top; y <= boxes[k].bottom; ++y) {
            for (int x = boxes[k].left; x <= boxes[k].right; ++x) {
                if (!covered_[at(x, y)]) look_pixels_[at(x, y)] = sides[k];
            }
        }
    }

    // The circles, each over what was drawn before it: a cell's inside in
    // its side's colour within a black ring, but for the dot drawn in it
    // (the cursor's), which takes its own colour with a black edge.
    look_ellipses_ = ellipses_;
    for (std::size_t k = 0; k < ellipses_.size(); ++k) {
        const FilledEllipse& e = ellipses_[k];
        const bool cell = e.x_radius == cell_radius;
        std::vector<const FilledEllipse*> dots;
        for (std::size_t j = k + 1; cell && j < ellipses_.size(); ++j) {
            const FilledEllipse& d = ellipses_[j];
            if (d.x_radius < e.x_radius && std::abs(d.x - e.x) + d.x_radius < e.x_radius &&
                std::abs(d.y - e.y) + d.y_radius < e.y_radius)
                dots.push_back(&d);
        }
        const long long a = std::max(1, e.x_radius - 1);
        const long long b = std::max(1, e.y_radius - 1);
        const std::uint8_t inside = cell             ? side_index(e.pattern)
                                    : e.pattern == 0 ? black
                                                     : cursor_index;
        for (long long dy = -b; dy <= b; ++dy) {
            const int y = e.y + static_cast<int>(dy);
            const long long d = reach(a, b, dy);
            if (y < 0 || y >= h || d < 0) continue;
            const long long core = cell ? reach(a - margin, b - margin, dy) : d;
            for (long long dx = -d; dx <= d; ++dx) {
                const int x = e.x + static_cast<int>(dx);
                if (x < 0 || x >= w) continue;
                if (std::any_of(dots.begin(), dots.end(),
                                [&](const FilledEllipse* dot) { return within(*dot, 2, x, y); }))
                    continue;
                look_pixels_[at(x, y)] = dx >= -core && dx <= core ? inside : black;
            }
        }
        if (!cell) {
            // Its edge: the outline as drawn, the rest of the cell's fill black.
            for (int y = std::max(0, e.y - e.y_radius - 2);
                 y <= std::min(h - 1, e.y + e.y_radius + 2); ++y) {
                for (int x = std::max(0, e.x - e.x_radius - 2);
                     x <= std::min(w - 1, e.x + e.x_radius + 2); ++x) {
                    const long long dy = y - e.y;
                    const long long dx = x - e.x;
                    const long long r = reach(a, b, dy);
                    if (!within(e, 2, x, y) || (r >= 0 && dx >= -r && dx <= r)) continue;
                    const bool ring = within(e, 1, x, y) && pixels_[at(x, y)] == e.outline;
                    look_pixels_[at(x, y)] = ring ? e.outline : black;
                }
            }
        }
        FilledEllipse& shown = look_ellipses_[k];
        if (inside != black) {
            shown.pattern = 1;
            shown.colour = inside;
        }
    }

    look_ = Screen{};
    look_.width = w;
    look_.height = h;
    look_.pixels = look_pixels_.data();
    look_.palette = look_palette_.data();
    look_.labels = label_views_;
    look_.ellipses = look_ellipses_;
}

}  // namespace korvane::host
