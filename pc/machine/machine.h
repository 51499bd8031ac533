// The emulated PC as a whole: powering it on over a host, running the game
// program on it, and looking at its screen (for hosts and tests).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/host.h"

namespace korvane::pc {

// The display adapter that the graphics start detects.
enum class Adapter { none, vga, ega, herc };

// "vga", "ega", "herc" or "none".
const char* adapter_name(Adapter adapter);
// The adapter of that name; nothing for any other name.
std::optional<Adapter> adapter_named(std::string_view name);

struct MachineConfig {
    Adapter adapter = Adapter::vga;
    bool mouse = true;    // a mouse driver answers the reset
    long fail_alloc = 0;  // when > 0, the N-th record allocation returns null
    bool echo = true;     // console output also goes to standard output
};

// Thrown by exit() and caught by run_program: the only way the game ends
// other than returning from its main.
struct ProgramExit {
    int status;
};

// Powers the PC on over `host`: text mode, empty text page, empty keyboard
// buffer, speaker off, generator seeded with 1. The host must outlive the
// machine; power_off detaches it again.
void power_on(host::Host& host, const MachineConfig& config);
void power_off();
bool powered_on();
host::Host& attached_host();
const MachineConfig& config();

// Runs `program` to its end: returns its exit status (the value it returns,
// or the status given to exit()), after flushing the console, closing the
// display and tracing `exit STATUS`.
int run_program(int (*program)());

// What run_program does once the program has ended with `status`: console
// flushed, tone stopped, last picture shown, display closed, `exit STATUS`
// traced. For hosts and fixtures that run the program their own way.
void end_run(int status);

// Whether the last text the console echoed to standard output ended no
// line (the game's texts begin with a line break rather than end with one).
bool echo_line_open();

// Inspection, for hosts and tests.
bool graphics_active();
host::Screen current_screen();     // graphics screen or rendered text page
std::uint8_t pixel(int x, int y);  // graphics framebuffer; 0 outside or in text mode
std::string text_row(int row);     // text page row 1..25, trailing blanks kept (80 chars)

}  // namespace korvane::pc
