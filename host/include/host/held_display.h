// The display kept open for the whole run, for a program started without a
// terminal (from a desktop menu): the text page with the banner and the
// start-up dots shows before graphics starts, and the last page stays after
// the program has ended, as the screen of a PC stayed after a DOS program,
// until a key is pressed or the window is closed. A last page with nothing
// on it (the game quit) has nothing to read: the display closes at once.
#pragma once

#include "host/forwarding.h"

namespace korvane::host {

class HeldDisplay final : public Forwarding {
  public:
    using Forwarding::Forwarding;

    // Opens the display now, before the PC asks for it.
    void open_now() { open_ = inner().open_display(); }

    // The PC closing its display leaves it open until the hold is over.
    void close_display() override {}
    void present(const Screen& screen) override;
    bool poll(InputEvent& event) override;

    // After the program has ended: unless the run ended from the host (the
    // window closed) or its last screen is an empty text page, waits until
    // a key is pressed or the window is closed, with the last picture
    // shown; then closes the display.
    void hold();

  private:
    bool open_ = false;
    bool ended_ = false;       // the host ended the run
    bool blank_page_ = false;  // the last screen shown is a text page of blanks
};

}  // namespace korvane::host
