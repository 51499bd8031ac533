// The terminal host: the emulated PC shown in the terminal the game was
// started from (over SSH, in tmux), with the terminal's keys and mouse.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/host.h"
#include "mode.h"

namespace korvane::term {

struct TermOptions {
    std::optional<TermMode> mode;  // forced; otherwise the best the terminal has
    bool bell = false;             // the terminal bell for the speaker's tones
    std::string log_path;          // one line per event and per write, for measuring
};

// Whether the terminal host can run here: standard input and output are terminals.
bool terminal_available();

// Takes the terminal at once; null (and why in `error`) when there is none.
// Destroying the host gives the terminal back as it was and leaves the last
// text page on its normal screen, as a DOS prompt would have.
std::unique_ptr<host::Host> make_term_host(const TermOptions& options, std::string& error);

}  // namespace korvane::term
