// Remembering the text drawn on the graphics screen while it stays intact.
#include "machine/labels.h"

#include <algorithm>
#include <cstring>

namespace korvane::pc {

namespace {

// Keeps a copy of the pixels each text left in its clipped box and later compares it with the
// screen to tell whether the text still shows. drawn() has to run once the text is on the screen,
// since it copies what is there. touched() only notes boxes; intact() does the comparing, drops
// the labels that differ and rebuilds the host's list when it is out of date.
std::vector<std::uint8_t> box_pixels(const Framebuffer& screen, int left, int top, int right,
                                     int bottom) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = screen.pixels.data() + screen.index(left, y);
        pixels.insert(pixels.end(), row, row + (right - left));
    }
    return pixels;
}

}  // namespace

void LabelBoard::drawn(const Framebuffer& screen, int x, int y, int scale, std::uint8_t colour,
                       std::string_view text) {
    listed_ = false;
    if (text.empty()) return;
    Label label;
    label.x = x;
    label.y = y;
    label.scale = scale;
    label.colour = colour;
    label.text = std::string(text);
    // Held in long long so that long text cannot overflow int before clipping; 3 characters at
    // scale 2 give 48 pixels.
    const long long width = 8LL * scale * static_cast<long long>(text.size());
    label.left = std::max(0, x);
    label.top = std::max(0, y);
    label.right = static_cast<int>(std::min<long long>(screen.width, x + width));
    label.bottom = static_cast<int>(std::min<long long>(screen.height, y + 8LL * scale));
    // Text wholly off the screen has no pixels to compare, and box_pixels needs a box that isn't
    // inverted.
    if (label.left >= label.right || label.top >= label.bottom) return;
    label.pixels = box_pixels(screen, label.left, label.top, label.right, label.bottom);
    std::erase_if(labels_, [&](const Label& old) {
        return old.left == label.left && old.top == label.top && old.right == label.right &&
               old.bottom == label.bottom;
    });
    labels_.push_back(std::move(label));
}

void LabelBoard::clear() {
    labels_.clear();
    shown_.clear();
    touched_.clear();
    listed_ = false;
}

bool LabelBoard::unchanged(const Framebuffer& screen, const Label& label, const ScreenBox& within) {
    // Keeps the row reads below inside the framebuffer when the screen is now smaller than the
    // box.
    if (label.right > screen.width || label.bottom > screen.height) return false;
    const int left = std::max(label.left, within.left);
    const int right = std::min(label.right, within.right);
    // Without this, a negative difference would turn into a huge unsigned count.
    if (right <= left) return true;
    const auto width = static_cast<std::size_t>(label.right - label.left);
    const auto count = static_cast<std::size_t>(right - left);
    for (int y = std::max(label.top, within.top); y < std::min(label.bottom, within.bottom); ++y) {
        // The copy is packed at the label's width, not the screen's: in a box 16 wide from (8, 8),
        // point (10, 9) is at 1 * 16 + 2 = 18.
        const std::uint8_t* drawn = label.pixels.data() +
                                    static_cast<std::size_t>(y - label.top) * width +
                                    static_cast<std::size_t>(left - label.left);
        if (std::memcmp(screen.pixels.data() + screen.index(left, y), drawn, count) != 0) {
            return false;
        }
    }
    return true;
}

std::span<const host::TextLabel> LabelBoard::intact(const Framebuffer& screen) {
    if (!touched_.empty()) {
        const std::size_t dropped = std::erase_if(labels_, [&](const Label& label) {
            const ScreenBox box{label.left, label.top, label.right, label.bottom};
            return !touched_.all_meeting(
                box, [&](const ScreenBox& touched) { return unchanged(screen, label, touched); });
        });
        touched_.clear();
        // With nothing dropped, the list built earlier still matches and is handed out again.
        if (dropped > 0) listed_ = false;
    }
    if (listed_) return shown_;
    listed_ = true;
    shown_.clear();
    for (const Label& label : labels_) {
        shown_.push_back(host::TextLabel{label.x, label.y, label.scale, label.colour, label.text});
    }
    return shown_;
}

}  // namespace korvane::pc
