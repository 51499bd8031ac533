// The terminal host: the emulated PC shown in the terminal the game was
// started from (over SSH, in tmux), with the terminal's keys and mouse.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/board_cells.h"
#include "host/live_host.h"
#include "mode.h"

namespace korvane::term {

struct TermOptions {
    std::optional<TermMode> mode;  // forced; otherwise the best the terminal has
    bool bell = false;             // the terminal bell for the speaker's tones
    std::string log_path;          // one line per event and per write, for measuring
                                   // (every write checked, as for a trace)
    host::MouseMapping mouse_mapping = host::MouseMapping::cells;
    bool contrast = false;  // the contrast look (host/contrast.h)
};

// Whether the terminal host can run here: standard input and output are terminals.
bool terminal_available();

class TermHost : public host::LiveHost {
  public:
    // Closes the log; false when it was not written in full (see error()).
    // A log that cannot be written ends the run with output_failed_status.
    virtual bool finish() = 0;
    // Why the log could not be written ("FILE: REASON").
    virtual const std::string& error() const = 0;
    // A line the program says to the viewer while the game goes on, shown
    // on the terminal's bottom row from now on, the picture fitted above it
    // (standard error is not seen until the terminal is given back).
    virtual void show_notice(std::string_view line) = 0;

  protected:
    TermHost() : LiveHost(host::native_pacing) {}
};

// Takes the terminal at once; null (and why in `error`) when there is none.
// The log is made only then. Destroying the host gives the terminal back as
// it was and leaves the last text page on its normal screen, as a DOS prompt
// would have.
std::unique_ptr<TermHost> make_term_host(const TermOptions& options, std::string& error);

}  // namespace korvane::term
