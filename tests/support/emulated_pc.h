// Test fixture: the emulated PC powered on over an in-process headless host,
// so that game operations can be called directly and their screen, trace and
// exits looked at.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace korvane::testing {

class EmulatedPc {
  public:
    struct Options {
        pc::Adapter adapter = pc::Adapter::vga;
        bool mouse = true;
        long fail_alloc = 0;
        // Scripted input in the headless script language ("key g", "wait 500", ...),
        // times relative to power-on.
        std::string script;
        std::int64_t epoch = 0;
        bool frozen_time = true;
        // Start graphics (initgraph) right away, as the game does at start-up.
        bool graphics = true;
    };

    // Only one EmulatedPc may exist at a time (there is one machine); a
    // second one throws std::logic_error, and a bad script std::invalid_argument.
    // Console output is kept (printed()) but not echoed to standard output.
    EmulatedPc();  // VGA, mouse, graphics started, frozen time at epoch 0
    explicit EmulatedPc(const Options& options);
    ~EmulatedPc();
    EmulatedPc(const EmulatedPc&) = delete;
    EmulatedPc& operator=(const EmulatedPc&) = delete;

    // Runs `body`; returns the exit status if it ended the program through
    // exit() (a closed window gives 0, an exhausted script 124), after doing
    // what the end of a program does (tone stopped, display closed, `exit
    // STATUS` traced); returns -1 if it returned normally.
    int run(const std::function<void()>& body);

    // Trace lines so far, each "TIME EVENT" as the headless host writes them.
    // The graphics start done by the constructor itself is left out.
    std::vector<std::string> trace() const;
    // Trace lines so far without their times.
    std::vector<std::string> events() const;
    // Everything printed to the console so far.
    std::string printed() const;
    std::uint64_t now() const;  // virtual milliseconds since power-on

    std::uint8_t pixel(int x, int y) const;  // graphics framebuffer
    std::string text_row(int row) const;     // text page row 1..25
    // Writes the current screen as PNG (for looking at a failing test).
    void screenshot(const std::string& path) const;
};

}  // namespace korvane::testing
