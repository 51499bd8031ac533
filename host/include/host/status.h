// The statuses the korvane program ends with, in one place for the
// executable, the page and the hosts that end a run themselves. The game's
// own (0 to 3) are what its exit calls pass; the others are the program's.
#pragma once

namespace korvane::host {

// The quit key, the window closed, the terminal's input ended.
constexpr int quit_status = 0;
// A finished game, after its last message.
constexpr int finished_status = 1;
// A fatal error (no usable graphics adapter or display, a record that could
// not be allocated, the computer's move inconsistent), or the display lost.
constexpr int fatal_status = 2;
// An internal inconsistency in the capture rule.
constexpr int inconsistent_status = 3;
// A bad option, an option the chosen host does not take, a bad script
// (EX_USAGE of sysexits.h).
constexpr int usage_status = 64;
// A file of the run's output that could not be written in full (EX_IOERR).
constexpr int output_failed_status = 74;
// The headless host's script ran out (as timeout(1) reports a time-out).
constexpr int script_exhausted_status = 124;
// As the shell reports a program ended by signal `signal_number`: the
// terminal host lets the ending signals end it so, once it has put the
// terminal back.
constexpr int killed_status(int signal_number) {
    return 128 + signal_number;
}

}  // namespace korvane::host
