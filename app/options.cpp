// Reading the executable's options. One table names every option, the hosts
// that take it and what it does; parsing, the refusal of an option the
// chosen host does not take and the --help text all come from it.
#include "options.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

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

// File names: anything but the empty name.
bool to_file(std::string_view text, std::string& out) {
    if (text.empty()) return false;
    out = text;
    return true;
}

// Which hosts take an option, as a set of bits.
using HostSet = unsigned;
constexpr HostSet bit(HostKind host) {
    return 1u << static_cast<unsigned>(host);
}
// The executable's hosts; the page takes a few of the same options.
constexpr HostSet native_hosts = bit(HostKind::sdl) | bit(HostKind::headless) | bit(HostKind::term);
constexpr HostSet every_host = native_hosts | bit(HostKind::web);

struct OptionRow {
    std::string_view name;   // "--scale"
    std::string_view value;  // what follows "=", for --help; empty for a flag
    HostSet hosts;
    std::string_view help;
    // Takes the value (empty for a flag); false when it is not acceptable.
    bool (*apply)(Options& o, std::string_view value);
};

bool set_host(Options& o, std::string_view v) {
    // The page's host is the only one it has: --host is refused there below.
    if (o.host == HostKind::web) return true;
    if (v == "sdl") {
        o.host = HostKind::sdl;
    } else if (v == "headless") {
        o.host = HostKind::headless;
    } else if (v == "term") {
        o.host = HostKind::term;
    } else {
        return false;
    }
    o.host_given = true;
    return true;
}

bool set_adapter(Options& o, std::string_view v) {
    o.adapter_given = true;
    const std::optional<pc::Adapter> adapter = pc::adapter_named(v);
    if (!adapter) return false;
    o.adapter = *adapter;
    return true;
}

const std::vector<OptionRow>& option_table() {
    static const std::vector<OptionRow> table = {
        {"--host", "sdl|term|headless", native_hosts,
         "where the PC is shown (default sdl, a window)", set_host},
        {"--adapter", "vga|ega|herc|none", every_host, "the graphics adapter found (default vga)",
         set_adapter},
        {"--no-mouse", "", every_host, "no mouse driver",
         [](Options& o, std::string_view) {
             o.mouse = false;
             return true;
         }},
        // The page has window.korvane.trace and .frame() for these.
        {"--trace", "FILE", native_hosts, "one line per event of the run, with its time",
         [](Options& o, std::string_view v) { return to_file(v, o.trace); }},
        {"--screenshot", "FILE", native_hosts, "write the screen as PNG at exit",
         [](Options& o, std::string_view v) { return to_file(v, o.screenshot); }},
        {"--help", "", native_hosts, "this text",
         [](Options& o, std::string_view) {
             o.help = true;
             return true;
         }},
        {"--version", "", native_hosts, "the game's version",
         [](Options& o, std::string_view) {
             o.version = true;
             return true;
         }},

        {"--scale", "N", bit(HostKind::sdl), "window size N times 640x480 (1 to 16)",
         [](Options& o, std::string_view v) {
             return to_number(v, o.scale) && o.scale >= 1 && o.scale <= max_scale;
         }},
        {"--mute", "", bit(HostKind::sdl) | bit(HostKind::web), "no speaker sound",
         [](Options& o, std::string_view) {
             o.mute = true;
             return true;
         }},
        {"--record", "FILE", bit(HostKind::sdl) | bit(HostKind::term) | bit(HostKind::web),
         "record the game as a script the headless host replays",
         [](Options& o, std::string_view v) { return to_file(v, o.record); }},
        {"--replay", "FILE", bit(HostKind::sdl), "show a recording at its pace; a key ends it",
         [](Options& o, std::string_view v) { return to_file(v, o.replay); }},
        {"--text-in-window", "", bit(HostKind::sdl),
         "the text pages in the window too, the last one held",
         [](Options& o, std::string_view) {
             o.text_in_window = true;
             return true;
         }},

        {"--term-mode", "symbols|sixel|kitty", bit(HostKind::term),
         "how the screen is drawn (default: the best the terminal has)",
         [](Options& o, std::string_view v) {
             if (v != "symbols" && v != "sixel" && v != "kitty") return false;
             o.term_mode = v;
             return true;
         }},
        {"--bell", "", bit(HostKind::term), "the terminal bell for the speaker's tones",
         [](Options& o, std::string_view) {
             o.bell = true;
             return true;
         }},
        {"--term-log", "FILE", bit(HostKind::term), "write one line per event and per output",
         [](Options& o, std::string_view v) { return to_file(v, o.term_log); }},

        {"--script", "FILE", bit(HostKind::headless), "input events, one a line",
         [](Options& o, std::string_view v) { return to_file(v, o.script); }},
        {"--epoch", "SECONDS", bit(HostKind::headless) | bit(HostKind::web),
         "calendar time at the start (default 0)",
         [](Options& o, std::string_view v) {
             o.epoch_given = true;
             return to_number(v, o.epoch);
         }},
        {"--frozen-time", "", bit(HostKind::headless) | bit(HostKind::web),
         "the calendar time stays at the epoch",
         [](Options& o, std::string_view) {
             o.frozen_time = true;
             return true;
         }},
        {"--fail-alloc", "N", bit(HostKind::headless), "the N-th record allocation fails",
         [](Options& o, std::string_view v) {
             return to_number(v, o.fail_alloc) && o.fail_alloc >= 0;
         }},
    };
    return table;
}

// The option `arg` is, with its value; null when it is none of ours.
const OptionRow* find_option(std::string_view arg, std::string_view& value) {
    if (arg == "-h") arg = "--help";
    for (const OptionRow& row : option_table()) {
        if (row.value.empty()) {
            if (arg != row.name) continue;
            value = {};
            return &row;
        }
        if (arg.size() > row.name.size() && arg.substr(0, row.name.size()) == row.name &&
            arg[row.name.size()] == '=') {
            value = arg.substr(row.name.size() + 1);
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

const char* host_name(HostKind host) {
    switch (host) {
        case HostKind::sdl:
            return "sdl";
        case HostKind::headless:
            return "headless";
        case HostKind::term:
            return "term";
        case HostKind::web:
            return "web";
    }
    return "?";
}

Options parse_options(int argc, const char* const* argv, HostKind host) {
    Options o;
    o.host = host;
    std::vector<std::pair<const OptionRow*, std::string_view>> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        // Anything else is the game's command line, which it ignores.
        const OptionRow* row = find_option(arg, value);
        if (!row) continue;
        if (!row->apply(o, value) && o.error.empty()) {
            o.error = "bad option value: " + std::string(arg);
        }
        given.emplace_back(row, arg);
    }
    // Only now is the host known.
    for (const auto& [row, arg] : given) {
        if ((row->hosts & bit(o.host)) == 0 && o.error.empty()) {
            o.error =
                std::string(row->name) + " is not an option of the " + host_name(o.host) + " host";
        }
    }
    return o;
}

std::string options_help() {
    std::string text =
        "Usage: korvane [OPTION]...\n"
        "KORVANE, the capture-by-enclosure board game, on an emulated PC.\n";
    struct Group {
        HostSet hosts;
        const char* title;
    };
    // The executable's help: the page's options are the same ones.
    const Group groups[] = {
        {native_hosts, ""},
        {bit(HostKind::sdl) | bit(HostKind::term), "Window and terminal (sdl, term):\n"},
        {bit(HostKind::sdl), "Window (sdl):\n"},
        {bit(HostKind::term), "Terminal (term; silent unless --bell):\n"},
        {bit(HostKind::headless), "Headless (virtual clock, scripted input):\n"},
    };
    for (const Group& group : groups) {
        text += "\n";
        text += group.title;
        for (const OptionRow& row : option_table()) {
            if ((row.hosts & native_hosts) != group.hosts) continue;
            std::string left = "  " + std::string(row.name);
            if (!row.value.empty()) left += "=" + std::string(row.value);
            // The help column starts at 29; a longer option has a line of its own.
            if (left.size() < 27) {
                left.resize(27, ' ');
            } else {
                left += "\n" + std::string(27, ' ');
            }
            text += left + std::string(row.help) + "\n";
        }
    }
    text +=
        "\nWithout --host, when no window can be opened and standard input and output are a\n"
        "terminal, the game plays in the terminal (--host=term) and says so on standard error.\n"
        "Other arguments are ignored, as the game ignores its command line.\n"
        "Scripts and traces: docs/script.md, installed as share/doc/korvane/script.md.\n";
    return text;
}

}  // namespace korvane::app
