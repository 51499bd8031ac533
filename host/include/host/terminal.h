// The controlling terminal while the game owns it: raw input (Ctrl+C and
// Ctrl+Z still act), and for a host that draws on it the alternate screen,
// the cursor hidden, mouse reports on (SGR, every motion), autowrap off; a
// host that writes lines (the text host) sends no sequence at all, so that
// any terminal (TERM=dumb, a braille display's) takes them. Output is
// processed as the terminal has it (a line feed starts a line). It is put
// back as it was on every
// way out: leave(), the destructor, exit(), std::terminate, every signal
// whose default action ends the program (SIGHUP, SIGINT, SIGTERM, SIGQUIT,
// SIGALRM, SIGUSR1, ...) and the crashes' (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, ...), which then end the program as they would have. SIGPIPE and
// SIGXFSZ are ignored, so that a failed write is an error of the run. The
// signals that stop it (SIGTSTP, SIGTTIN, SIGTTOU) put the terminal back
// for the shell; SIGCONT takes it again, whatever stopped the program.
// What is written on standard error meanwhile, when that is the terminal,
// is kept and shown once the terminal is given back. Resizes and resumes
// wake the waiting host through a pipe.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvane::host {

struct TermSize {
    int columns = 80;
    int rows = 24;
    int cell_width = 0;  // pixels; 0 when the terminal does not say
    int cell_height = 0;
    bool operator==(const TermSize&) const = default;
};

// How the game uses the terminal: drawing on all of it, or writing lines.
enum class TerminalUse { screen, lines };

// Whether standard input and output are both terminals.
bool standard_streams_are_terminals();

class Terminal {
  public:
    Terminal() = default;
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Takes the terminal; false (and nothing changed) when it is none.
    bool enter(TerminalUse use = TerminalUse::screen);
    // Puts it back as it was and writes `page` on its normal screen, then
    // what standard error was given meanwhile; harmless when it was not taken.
    void leave(std::string_view page = {});
    bool entered() const;

    TermSize size() const;
    // Writes all of `bytes` (retrying short writes).
    void write(std::string_view bytes);

    // Waits until input is readable, a resize or resume happened, or
    // `timeout_ms` passed (-1: no limit). True when input is readable.
    bool wait_input(int timeout_ms);
    // Reads what input there is, without blocking; 0 at its end.
    long read(char* buffer, std::size_t size);
    bool input_ended() const { return ended_; }

    // Whether the terminal was resized or resumed since last asked.
    bool take_resized();
    bool take_resumed();

  private:
    bool ended_ = false;
};

}  // namespace korvane::host
