// The terminal's mouse reports as the emulated mouse driver's events: the
// reported cell mapped onto the driver's 640 x 200 range over the area the
// screen is drawn in, a pointer event whenever that point changes, and the
// left, middle and right buttons pressed and released.
#pragma once

#include <vector>

#include "host/host.h"
#include "input_parser.h"
#include "layout.h"

namespace korvane::term {

class PointerTracker {
  public:
    // Appends the events of mouse report `report` over `area`.
    void report(const TermEvent& report, const CellRect& area, std::vector<host::InputEvent>& out);

  private:
    DriverPoint last_{-1, -1};
};

}  // namespace korvane::term
