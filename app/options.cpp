// Reading the executable's host options.
#include "options.h"

#include <charconv>
#include <string_view>

namespace korvane::app {
namespace {

template <class T>
bool to_number(std::string_view text, T& out) {
    if (text.empty()) return false;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool take(std::string_view arg, std::string_view name, std::string_view& value) {
    if (arg.size() <= name.size() || arg.substr(0, name.size()) != name) return false;
    if (arg[name.size()] != '=') return false;
    value = arg.substr(name.size() + 1);
    return true;
}

}  // namespace

Options parse_options(int argc, const char* const* argv) {
    Options o;
    auto bad = [&](std::string_view arg) {
        if (o.error.empty()) o.error = "bad option value: " + std::string(arg);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--no-mouse") {
            o.mouse = false;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--frozen-time") {
            o.frozen_time = true;
        } else if (take(arg, "--host", v)) {
            if (v == "sdl") {
                o.host = Options::Kind::sdl;
            } else if (v == "headless") {
                o.host = Options::Kind::headless;
            } else {
                bad(arg);
            }
        } else if (take(arg, "--adapter", v)) {
            if (v == "vga") {
                o.adapter = pc::Adapter::vga;
            } else if (v == "ega") {
                o.adapter = pc::Adapter::ega;
            } else if (v == "herc") {
                o.adapter = pc::Adapter::herc;
            } else if (v == "none") {
                o.adapter = pc::Adapter::none;
            } else {
                bad(arg);
            }
        } else if (take(arg, "--scale", v)) {
            if (!to_number(v, o.scale) || o.scale < 1) bad(arg);
        } else if (take(arg, "--script", v)) {
            o.script = v;
        } else if (take(arg, "--trace", v)) {
            o.trace = v;
        } else if (take(arg, "--screenshot", v)) {
            o.screenshot = v;
        } else if (take(arg, "--epoch", v)) {
            if (!to_number(v, o.epoch)) bad(arg);
        } else if (take(arg, "--fail-alloc", v)) {
            if (!to_number(v, o.fail_alloc) || o.fail_alloc < 0) bad(arg);
        }
        // Anything else is the game's command line, which it ignores.
    }
    return o;
}

std::string options_help() {
    return "Usage: korvane [OPTION]...\n"
           "KORVANE, the capture-by-enclosure board game, on an emulated PC.\n"
           "\n"
           "  --host=sdl|headless      where the PC is shown (default sdl, a window)\n"
           "  --adapter=vga|ega|herc|none\n"
           "                           the graphics adapter found (default vga)\n"
           "  --no-mouse               no mouse driver\n"
           "  --help                   this text\n"
           "  --version                the game's version\n"
           "\n"
           "Window (sdl):\n"
           "  --scale=N                window size N times 640x480\n"
           "  --mute                   no speaker sound\n"
           "\n"
           "Headless (virtual clock, scripted input):\n"
           "  --script=FILE            input events, one a line\n"
           "  --trace=FILE             write one line per event of the run\n"
           "  --screenshot=FILE        write the screen as PNG at exit\n"
           "  --epoch=SECONDS          calendar time at the start (default 0)\n"
           "  --frozen-time            the calendar time stays at the epoch\n"
           "  --fail-alloc=N           the N-th record allocation fails\n"
           "\n"
           "Other arguments are ignored, as the game ignores its command line.\n";
}

}  // namespace korvane::app
