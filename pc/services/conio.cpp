// The console and keyboard of the emulated PC: printing to the text page
// (and standard output), clearing it and placing its cursor, and the BIOS
// keyboard buffer behind kbhit and getch.
#include "pc/conio.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "machine/quote.h"
#include "machine/state.h"

namespace korvane {

using pc::machine;

// Printed text is formatted once, then echoed if configured, written to the text page and traced.
// Keys come from the machine's queue, which pump fills: kbhit only looks, getch removes. A key
// without a character code takes two getch calls, the first returning 0 and the second the scan
// code kept in pending_scan.
int printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // Measuring the length uses up args, so the formatting pass needs a copy made beforehand.
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return length;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<std::size_t>(length));

    pc::Machine& m = machine();
    if (m.config.echo) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        // Empty text leaves the flag alone, since it neither opens nor ends a line.
        if (!text.empty()) m.echo_line_open = text.back() != '\n';
    }
    m.text.write(text);
    pc::picture_changed();
    pc::trace("print " + pc::quoted(text));
    return length;
}

void clrscr() {
    machine().text.clear();
    pc::picture_changed();
}

void gotoxy(int x, int y) {
    machine().text.move_cursor(x, y);
    pc::picture_changed();
}

int kbhit() {
    pc::Machine& m = machine();
    pc::polled();
    pc::pump();
    if (m.pending_scan >= 0 || !m.keys.empty()) return 1;
    pc::idle_unless_taking();
    return 0;
}

int getch() {
    pc::Machine& m = machine();
    pc::input_moved();
    if (m.pending_scan >= 0) {
        const int scan = m.pending_scan;
        m.pending_scan = -1;
        return scan;
    }
    while (true) {
        pc::pump();
        // The queue is looked at before waiting, so a key typed ahead returns without a wait.
        if (!m.keys.empty()) break;
        m.host->wait(-1);
    }
    const pc::KeyStroke key = m.keys.front();
    m.keys.pop_front();
    m.host->key_taken();
    if (key.ascii == 0) m.pending_scan = key.scan;
    return key.ascii;
}

}  // namespace korvane
