// The start-up dots on the text screen.
#pragma once

namespace korvane {

// Four paced dots on the text screen, two seconds in all.
void ellipsis();

}  // namespace korvane
