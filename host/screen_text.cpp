// Reading the screen's text for the live region.
#include "host/screen_text.h"

#include <string_view>

namespace korvane::host {

namespace {

constexpr int text_columns = 80;
constexpr int text_rows = 25;
constexpr int glyph = 8;

void add_words(std::string& to, std::string_view words) {
    if (words.empty()) return;
    if (!to.empty()) to += ' ';
    to += words;
}

// The text page's lines without their trailing blanks, blank lines dropped.
std::string page_lines(const char* text) {
    std::string out;
    for (int row = 0; row < text_rows; ++row) {
        std::string_view line(text + row * text_columns, text_columns);
        const std::size_t end = line.find_last_not_of(" \0", std::string_view::npos, 2);
        if (end == std::string_view::npos) continue;
        if (!out.empty()) out += '\n';
        out += line.substr(0, end + 1);
    }
    return out;
}

}  // namespace

ScreenText screen_text(const Screen& screen) {
    ScreenText said;
    if (screen.text) {
        said.message = page_lines(screen.text);
        return said;
    }
    if (screen.width <= 0) return said;
    for (const TextLabel& label : screen.labels) {
        const long width = static_cast<long>(label.text.size()) * glyph * label.scale;
        const long middle = 2L * label.x + width;  // twice the label's centre
        if (middle * 3 < 2L * screen.width) {
            add_words(said.left, label.text);
        } else if (middle * 3 > 4L * screen.width) {
            add_words(said.right, label.text);
        } else {
            add_words(said.message, label.text);
        }
    }
    return said;
}

}  // namespace korvane::host
