// The message line at the bottom of the graphics screen.
#pragma once

namespace korvane {

// Blanks the bottom strip and writes `message` centred in it.
void topmessage(const char* message);

}  // namespace korvane
