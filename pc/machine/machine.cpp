// Powering the emulated PC on and off, running the program, and the
// plumbing every service shares: the picture, input pumping and the trace.
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "machine/palette.h"
#include "machine/state.h"

namespace korvane::pc {

using host::Host;
using host::InputEvent;
using host::Screen;

namespace {

std::unique_ptr<Machine> powered;

}  // namespace

const char* adapter_name(Adapter adapter) {
    switch (adapter) {
        case Adapter::vga:
            return "vga";
        case Adapter::ega:
            return "ega";
        case Adapter::herc:
            return "herc";
        case Adapter::none:
            break;
    }
    return "none";
}

std::optional<Adapter> adapter_named(std::string_view name) {
    for (Adapter a : {Adapter::vga, Adapter::ega, Adapter::herc, Adapter::none}) {
        if (name == adapter_name(a)) return a;
    }
    return std::nullopt;
}

Machine& machine() {
    if (!powered) throw std::logic_error("the emulated PC is not powered on");
    return *powered;
}

void power_on(Host& host, const MachineConfig& config) {
    powered = std::make_unique<Machine>();
    powered->host = &host;
    powered->config = config;
}

void power_off() {
    powered.reset();
}

bool powered_on() {
    return powered != nullptr;
}

Host& attached_host() {
    return *machine().host;
}

const MachineConfig& config() {
    return machine().config;
}

void picture_changed() {
    picture_changed(ScreenBox::all());
}

void picture_changed(const ScreenBox& drawn_in) {
    Machine& m = machine();
    m.dirty = true;
    m.text_pixels_stale = true;
    m.video.labels.touched(drawn_in);
    m.video.ellipses.touched(drawn_in);
}

void present_if_dirty() {
    Machine& m = machine();
    if (!m.dirty) return;
    m.dirty = false;
    m.host->present(current_screen());
}

bool pump() {
    Machine& m = machine();
    present_if_dirty();
    bool any = false;
    InputEvent event;
    while (m.host->poll(event)) {
        if (!any) input_moved();
        any = true;
        switch (event.kind) {
            case InputEvent::Kind::key:
                m.keys.push_back({event.ascii & 0xFF, event.scan & 0xFF});
                break;
            case InputEvent::Kind::pointer:
            case InputEvent::Kind::button:
                // Without a mouse driver nobody reads them.
                if (m.config.mouse) m.mouse.pending.push_back(event);
                break;
            case InputEvent::Kind::end:
                throw ProgramExit{event.status};
        }
    }
    return any;
}

void polled() {
    ++machine().polls_since_input;
}

void input_moved() {
    machine().polls_since_input = 0;
}

void idle_unless_taking() {
    // A pass of the game's command loop polls three times (the keyboard,
    // then the mouse for its position and for its buttons), so a game that
    // is taking its input polls at most twice between two takes. A game
    // polling on past that is waiting for something else (the release of a
    // held button) and leaves the waiting input alone.
    constexpr int taking_polls = 2;
    Machine& m = machine();
    const bool waiting = !m.keys.empty() || m.pending_scan >= 0 || !m.mouse.pending.empty();
    if (waiting && m.polls_since_input <= taking_polls) return;
    m.host->idle();
}

void trace(std::string_view event) {
    machine().host->trace(event);
}

void end_run(int status) {
    std::fflush(stdout);
    stop_tone();
    present_if_dirty();
    Machine& m = machine();
    m.host->close_display();
    m.display_open = false;
    trace("exit " + std::to_string(status));
}

int run_program(int (*program)()) {
    int status = 0;
    try {
        status = program();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    try {
        end_run(status);
    } catch (const ProgramExit&) {
        // A host that ends the run while it is being wound up changes nothing.
    }
    return status;
}

bool echo_line_open() {
    return machine().echo_line_open;
}

bool graphics_active() {
    return machine().video.active;
}

Screen current_screen() {
    Machine& m = machine();
    Screen s;
    if (m.video.active) {
        s.width = m.video.screen.width;
        s.height = m.video.screen.height;
        s.pixels = m.video.screen.pixels.data();
        s.palette = m.video.adapter == Adapter::herc ? mono_palette : colour_palette;
        s.labels = m.video.labels.intact(m.video.screen);
        s.ellipses = m.video.ellipses.intact(m.video.screen);
        return s;
    }
    if (m.text_pixels_stale || m.text_pixels.pixels.empty()) {
        m.text.render(m.text_pixels);
        m.text_pixels_stale = false;
    }
    s.width = m.text_pixels.width;
    s.height = m.text_pixels.height;
    s.pixels = m.text_pixels.pixels.data();
    s.palette = colour_palette;
    s.text = m.text.characters();
    return s;
}

std::uint8_t pixel(int x, int y) {
    const Machine& m = machine();
    return m.video.active ? m.video.screen.get(x, y) : 0;
}

std::string text_row(int row) {
    return machine().text.row_text(row);
}

}  // namespace korvane::pc
