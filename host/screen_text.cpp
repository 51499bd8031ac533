// Reading the screen's text for the live region.
#include "host/screen_text.h"

#include <string_view>

namespace korvane::host {

namespace {

// Turns a screen into plain words. A text page becomes its lines; otherwise third_of() sorts the
// labels into left, message and right, each joined in list order. message_drawn_last() uses the
// same thirds, so it agrees with screen_text() on which labels belong to the message.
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
        // The count of 2 makes the set a blank and a NUL; without it the literal would end at the
        // NUL, and zero cells would count as text.
        const std::size_t end = line.find_last_not_of(" \0", std::string_view::npos, 2);
        if (end == std::string_view::npos) continue;
        if (!out.empty()) out += '\n';
        out += line.substr(0, end + 1);
    }
    return out;
}

enum class Third { left, middle, right };

// Where a label stands: its centre on the left, middle or right third.
Third third_of(const TextLabel& label, int screen_width) {
    const long width = static_cast<long>(label.text.size()) * glyph * label.scale;
    const long middle = 2L * label.x + width;  // twice the label's centre
    // Compares without dividing. On a width of 320, five characters at scale 1 and x 80 give 160 +
    // 40 = 200, and 600 is below 640: left. At x 90 it is 660, so middle, as is a centre exactly
    // on a boundary.
    if (middle * 3 < 2L * screen_width) return Third::left;
    if (middle * 3 > 4L * screen_width) return Third::right;
    return Third::middle;
}

}  // namespace

ScreenText screen_text(const Screen& screen) {
    ScreenText said;
    if (screen.text) {
        said.message = page_lines(screen.text);
        return said;
    }
    // Without a width there are no thirds to sort labels into.
    if (screen.width <= 0) return said;
    for (const TextLabel& label : screen.labels) {
        switch (third_of(label, screen.width)) {
            case Third::left:
                add_words(said.left, label.text);
                break;
            case Third::right:
                add_words(said.right, label.text);
                break;
            case Third::middle:
                add_words(said.message, label.text);
                break;
        }
    }
    return said;
}

bool message_drawn_last(const Screen& screen) {
    if (screen.text || screen.width <= 0 || screen.labels.empty()) return false;
    return third_of(screen.labels.back(), screen.width) == Third::middle;
}

}  // namespace korvane::host
