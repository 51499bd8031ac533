// The screen as words, for hosts that speak it (the page's live region, the
// text host): the text page's lines while it shows; in graphics, the intact
// text the screen was drawn with, read by where it stands: what spans the
// middle of the width is the message line, what stands on the left and on
// the right thirds the two side panels (each in the order it was drawn).
#pragma once

#include <string>

#include "host/host.h"

namespace korvane::host {

struct ScreenText {
    std::string message;  // the message line, or the text page's lines
    std::string left;     // the left panel's words, one space between
    std::string right;
    bool operator==(const ScreenText&) const = default;
};

ScreenText screen_text(const Screen& screen);

// Whether the message line is the text drawn last (in graphics): written
// after the panels' words. The game writes a message anew after each
// placement, the same words perhaps, and this tells when it did.
bool message_drawn_last(const Screen& screen);

}  // namespace korvane::host
