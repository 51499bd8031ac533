// The terminal's mouse reports as the emulated mouse driver's events: the
// reported cell mapped onto the driver's 640 x 200 range over the area the
// screen is drawn in (onto the board's cell there, as every host maps the
// pointer), a pointer event whenever that point changes, and the left,
// middle and right buttons pressed and released.
//
// A terminal may lose a release (some send a motion report without a button
// in its place); a button is never held for ever: a motion report without a
// button, a key, or a second press of the same button releases it first.
#pragma once

#include <vector>

#include "host/host.h"
#include "host/terminal_input.h"
#include "layout.h"

namespace korvane::term {

using host::TermEvent;

class PointerTracker {
  public:
    // The reports select the cells of `board` (kept by the host, which
    // outlives the tracker); none: the linear mapping.
    explicit PointerTracker(const host::BoardCells* board = nullptr) : board_(board) {}

    // Appends the events of mouse report `report` over `area`.
    void report(const TermEvent& report, const CellRect& area, std::vector<host::InputEvent>& out);
    // A key came: the releases of the buttons still held, whose releases were lost.
    void release_all(std::vector<host::InputEvent>& out);

  private:
    const host::BoardCells* board_;
    DriverPoint last_{-1, -1};
    bool held_[3] = {false, false, false};  // left, middle, right as reported
};

}  // namespace korvane::term
