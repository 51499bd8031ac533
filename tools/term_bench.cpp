// The terminal host's bytes benchmark: the game played on an emulated PC
// over an in-process headless host (frozen clock, scripted keys), every
// screen it presents handed to the terminal host's painter in each mode, and
// the bytes the terminal would be sent counted for the first screen, a
// cursor move, a placement and the computer's answering move, with the
// painter's processor time for each.
//
//   term_bench [COLUMNS ROWS]   (default 160 50)
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "machine/machine.h"
#include "record/script.h"
#include "term/painter.h"

namespace {

using korvane::host::InputEvent;
using korvane::host::Screen;
using korvane::term::Painter;
using korvane::term::TermMode;
using korvane::term::TermSize;

// What the bytes of a screen are counted for; the goodbye after the game is
// counted for nothing shown.
enum Segment { first_screen, cursor_move, placement, computer_move, segments, goodbye = segments };
const char* const segment_names[segments] = {"start-up to board", "cursor move", "placement",
                                             "computer's move"};

// Three cursor moves (right, left, right again: the up-arrow's second read,
// "H"), then a placement on a legal cell, then the computer's answer.
const char* const script =
    "wait 2100\n"
    "key h\n"
    "wait 300\n"
    "key f\n"
    "wait 300\n"
    "scan 72\n"
    "wait 300\n"
    "key g\n"
    "wait 6000\n"
    "key q\n";
constexpr int cursor_moves = 3;

struct Measured {
    std::string name;
    std::unique_ptr<Painter> painter;
    long bytes[segments + 1] = {};
    double cpu_ms[segments + 1] = {};
};

class MeasuringHost final : public korvane::headless::HeadlessHost {
  public:
    MeasuringHost(korvane::headless::HeadlessOptions options, std::vector<Measured>& modes)
        : HeadlessHost(std::move(options)), modes_(modes) {}

    void present(const Screen& screen) override {
        HeadlessHost::present(screen);
        for (Measured& m : modes_) {
            const std::clock_t before = std::clock();
            m.bytes[segment_] += static_cast<long>(m.painter->show(screen).size());
            m.cpu_ms[segment_] +=
                1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
        }
    }

    bool poll(InputEvent& event) override {
        if (!HeadlessHost::poll(event)) return false;
        if (event.kind == InputEvent::Kind::key) {
            segment_ = event.ascii == 'g' ? placement : event.ascii == 'q' ? goodbye : cursor_move;
        }
        return true;
    }

    void trace(std::string_view event) override {
        HeadlessHost::trace(event);
        if (event.find("outtext") == 0 && event.find("PC's turn") != std::string_view::npos)
            segment_ = computer_move;
    }

  private:
    std::vector<Measured>& modes_;
    Segment segment_ = first_screen;
};

}  // namespace

int main(int argc, char** argv) {
    TermSize size{160, 50, 0, 0};
    if (argc == 3) {
        size.columns = std::atoi(argv[1]);
        size.rows = std::atoi(argv[2]);
    }
    if ((argc != 1 && argc != 3) || size.columns < 20 || size.rows < 10) {
        std::fprintf(stderr, "usage: term_bench [COLUMNS ROWS]\n");
        return 2;
    }
    // Pictures need the cells' pixel size: 8 x 16, a common terminal font.
    TermSize cells = size;
    cells.cell_width = 8;
    cells.cell_height = 16;
    std::vector<Measured> modes;
    modes.push_back(
        {"symbols, 24-bit colour", std::make_unique<Painter>(TermMode::symbols, true, size)});
    modes.push_back(
        {"symbols, 256 colours", std::make_unique<Painter>(TermMode::symbols, false, size)});
    modes.push_back(
        {"sixel, 8x16-pixel cells", std::make_unique<Painter>(TermMode::sixel, true, cells)});
    modes.push_back(
        {"kitty, 8x16-pixel cells", std::make_unique<Painter>(TermMode::kitty, true, cells)});

    korvane::recording::ScriptResult parsed = korvane::recording::parse_script(script, "bench");
    if (!parsed.ok()) {
        std::fprintf(stderr, "term_bench: %s\n", parsed.error.c_str());
        return 1;
    }
    korvane::headless::HeadlessOptions options;
    options.script = std::move(parsed.events);
    options.frozen_time = true;
    MeasuringHost host(std::move(options), modes);
    korvane::pc::MachineConfig config;
    config.echo = false;
    korvane::pc::power_on(host, config);
    const int status = korvane::pc::run_program([] { return korvane::main(); });
    korvane::pc::power_off();
    if (status != 0) {
        std::fprintf(stderr, "term_bench: the game ended with status %d\n", status);
        return 1;
    }

    std::printf("bytes sent to a %dx%d terminal (processor time of the drawing)\n", size.columns,
                size.rows);
    for (const Measured& m : modes) {
        std::printf("%s:\n", m.name.c_str());
        for (int s = 0; s < segments; ++s) {
            const int per = s == cursor_move ? cursor_moves : 1;
            std::printf("  %-17s %8ld bytes  %7.1f ms%s\n", segment_names[s], m.bytes[s] / per,
                        m.cpu_ms[s] / per, per > 1 ? "  (mean of 3)" : "");
        }
    }
    return 0;
}
