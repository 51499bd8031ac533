// The options of the korvane executable and of the page: which host shows
// the emulated PC and how. The game itself takes no arguments, so anything
// that is not one of these options is ignored, as the game ignores its
// command line. Which host takes which option is its row's business
// (host_table.h); the options every host takes, and those of the wrappers,
// are declared here.
#pragma once

#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/board_cells.h"
#include "machine/machine.h"

namespace korvane::app {

struct HostRow;

struct Options {
    // The chosen host: the table's first unless --host names another.
    const HostRow* host = nullptr;
    bool host_given = false;  // --host= was on the command line
    pc::Adapter adapter = pc::Adapter::vga;
    bool adapter_given = false;  // --adapter was on the command line
    bool mouse = true;
    bool mouse_given = false;  // --no-mouse was on the command line
    bool help = false;
    bool version = false;
    // The wrappers' files and setting.
    std::string trace;
    std::string screenshot;
    std::string record;
    std::string replay;  // a file, or the number of a kept game
    bool text_in_window = false;
    // The journal of the game, in the state directory.
    bool no_journal = false;
    bool resume = false;
    bool games = false;      // list the kept games
    std::string results;     // the results of the kept games: "text" or "json"
    bool no_config = false;  // korvane.conf left aside
    // The hosts' own.
    int scale = 0;                                                 // sdl
    bool mute = false;                                             // sdl, web
    host::MouseMapping mouse_mapping = host::MouseMapping::cells;  // sdl, term, web
    std::string term_mode;  // term: "symbols", "sixel" or "kitty"; empty: the best it has
    bool bell = false;
    std::string term_log;
    std::string script;        // headless
    std::int64_t epoch = 0;    // headless, web
    bool epoch_given = false;  // the page keeps the real calendar unless given
    bool frozen_time = false;
    long fail_alloc = 0;
    // What is wrong with the command line ("bad option value: --adapter=cga",
    // an option the chosen host does not take); empty when all is well.
    std::string error;
};

// The wrappers (host/) that the app puts around a host as the options ask;
// a host's row says which it takes, and so which of their options.
namespace wraps {
constexpr unsigned trace = 1u << 0;         // --trace
constexpr unsigned screenshot = 1u << 1;    // --screenshot
constexpr unsigned record = 1u << 2;        // --record
constexpr unsigned replay = 1u << 3;        // --replay
constexpr unsigned held_display = 1u << 4;  // --text-in-window
constexpr unsigned journal = 1u << 5;  // --resume, --games, --results, --no-journal, --no-config
}  // namespace wraps

struct OptionRow {
    std::string_view name;   // "--scale"
    std::string_view value;  // what follows "=", for --help; empty for a flag
    std::string_view help;
    // Takes the value (empty for a flag); false when it is not acceptable.
    bool (*apply)(Options& o, std::string_view value);
    // Of the rows declared here: the wrapper whose option it is (taken by
    // the hosts that take the wrapper), 0 for an option of every host.
    unsigned wrapper = 0;
};

// For the rows' apply: a number, all of `text`, into `out`.
template <class T>
bool to_number(std::string_view text, T& out) {
    if (text.empty()) return false;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// A file name: anything but the empty name.
inline bool to_file(std::string_view text, std::string& out) {
    if (text.empty()) return false;
    out = text;
    return true;
}

// For a file's row: the name into `field`.
template <std::string Options::*field>
bool set_file(Options& o, std::string_view v) {
    return to_file(v, o.*field);
}

// For a flag's row: the flag sets `field` to `value`.
template <bool Options::*field, bool value = true>
bool set_flag(Options& o, std::string_view) {
    o.*field = value;
    return true;
}

// Rows that more than one host lists as its own.
extern const OptionRow mute_option;
extern const OptionRow mouse_mapping_option;
extern const OptionRow epoch_option;
extern const OptionRow frozen_time_option;

// The largest window scale, a multiple of 640 x 480.
constexpr int max_scale = 16;

// Reads the options from argv[1..argc-1] for one of `hosts` (the first
// unless --host names another).
Options parse_options(int argc, const char* const* argv, std::span<const HostRow> hosts);

// Whether `host` (one of `hosts`) takes the option `name` ("--scale").
bool host_takes(std::span<const HostRow> hosts, const HostRow& host, std::string_view name);

// The text --help prints: the options every host takes, then those of
// several hosts, then each host's own.
std::string options_help(std::span<const HostRow> hosts);

}  // namespace korvane::app
