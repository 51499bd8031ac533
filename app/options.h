// The options of the korvane executable and of the page: which host shows
// the emulated PC and how. The game itself takes no arguments, so anything
// that is not one of these options is ignored, as the game ignores its
// command line. Every option is a row: the run's rows (run_table.h) hold
// the options of the PC, of the wrappers and of the run's files, in the
// order --help lists them; a host's row (host_table.h) holds its own, which
// set the host's own settings.
#pragma once

#include <charconv>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/board_cells.h"
#include "machine/machine.h"

namespace korvane::app {

struct HostRow;

// A host's own settings, one struct per kind, as its option rows set them;
// a kind no row has set reads as its defaults.
class HostSettings {
  public:
    HostSettings() = default;
    HostSettings(const HostSettings& other);
    HostSettings& operator=(const HostSettings& other);
    HostSettings(HostSettings&& other) noexcept { std::swap(kinds_, other.kinds_); }
    HostSettings& operator=(HostSettings&& other) noexcept {
        std::swap(kinds_, other.kinds_);
        return *this;
    }
    ~HostSettings();

    // The settings of kind S, to set.
    template <class S>
    S& set() {
        return *static_cast<S*>(add({key<S>(), nullptr, &make<S>, &copy<S>, &drop<S>}));
    }
    // The settings of kind S as set, or its defaults.
    template <class S>
    const S& get() const {
        static const S defaults{};
        const void* found = find(key<S>());
        return found ? *static_cast<const S*>(found) : defaults;
    }

  private:
    struct Kind {
        const void* key;  // one address per kind
        void* value;
        void* (*make)();
        void* (*copy)(const void* value);
        void (*drop)(void* value);
    };
    template <class S>
    static const void* key() {
        static const char kind = 0;
        return &kind;
    }
    template <class S>
    static void* make() {
        return new S{};
    }
    template <class S>
    static void* copy(const void* value) {
        return new S(*static_cast<const S*>(value));
    }
    template <class S>
    static void drop(void* value) {
        delete static_cast<S*>(value);
    }
    // The settings of `kind`'s key, made when there are none yet.
    void* add(const Kind& kind);
    const void* find(const void* key) const;

    std::vector<Kind> kinds_;
};

struct Options {
    // The chosen host: the table's first unless --host names another.
    const HostRow* host = nullptr;
    bool host_given = false;  // --host= was on the command line
    // The PC's.
    pc::Adapter adapter = pc::Adapter::vga;
    bool adapter_given = false;  // --adapter was on the command line
    bool mouse = true;
    bool mouse_given = false;  // --no-mouse was on the command line
    long fail_alloc = 0;       // the N-th record allocation fails (headless)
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
    // The hosts' own, each kind set by its rows.
    HostSettings own;
    // What is wrong with the command line ("bad option value: --adapter=cga",
    // an option the chosen host does not take); empty when all is well.
    std::string error;
};

// Settings that rows of more than one host set.
struct SoundSettings {
    bool mute = false;  // sdl, web
};
struct MouseSettings {
    host::MouseMapping mapping = host::MouseMapping::cells;  // sdl, term, web
};
struct LookSettings {
    bool contrast = false;  // sdl, term, web: the contrast look (host/contrast.h)
};
struct CalendarSettings {
    std::int64_t epoch = 0;    // headless, web
    bool epoch_given = false;  // the page keeps the real calendar unless given
    bool frozen = false;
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

// What a run does with the file an option names.
enum class FileRole {
    none,             // the option names no file
    input,            // read: a script, a recording
    opened_at_start,  // written as the run goes, so emptied as it starts
    written_at_end,   // written whole once done, replacing the file
};

struct OptionRow {
    std::string_view name;   // "--scale"
    std::string_view value;  // what follows "=", for --help; empty for a flag
    std::string_view help;
    // Takes the value (empty for a flag); false when it is not acceptable.
    bool (*apply)(Options& o, std::string_view value);
    // Of the run's rows: the wrapper whose option it is (taken by the hosts
    // that take the wrapper), 0 for an option of every host.
    unsigned wrapper = 0;
    // A file's option: what the run does with the file, and the name given
    // (empty when none was). Every file a run names is checked against the
    // others, and every one opened at the start for writing, from these.
    FileRole role = FileRole::none;
    std::string_view (*file)(const Options& o) = nullptr;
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

// For a file's row: the name into `field`, and back.
template <std::string Options::*field>
bool set_file(Options& o, std::string_view v) {
    return to_file(v, o.*field);
}
template <std::string Options::*field>
std::string_view file_in(const Options& o) {
    return o.*field;
}

// For a flag's row: the flag sets `field` to `value`.
template <bool Options::*field, bool value = true>
bool set_flag(Options& o, std::string_view) {
    o.*field = value;
    return true;
}

// For a host's own setting, a field of its settings S: a flag's row, a
// file's row and the file back.
template <class S, bool S::*field>
bool set_own_flag(Options& o, std::string_view) {
    o.own.set<S>().*field = true;
    return true;
}
template <class S, std::string S::*field>
bool set_own_file(Options& o, std::string_view v) {
    return to_file(v, o.own.set<S>().*field);
}
template <class S, std::string S::*field>
std::string_view own_file(const Options& o) {
    return o.own.get<S>().*field;
}

// Rows that more than one host lists as its own.
extern const OptionRow mute_option;
extern const OptionRow mouse_mapping_option;
extern const OptionRow contrast_option;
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

// Every option a host of `hosts` takes, each once, in the order --help
// lists them.
std::vector<const OptionRow*> help_order(std::span<const HostRow> hosts);

// The hosts of each of --help's groups under a heading (all but the first,
// every host's), in order: {"sdl", "term"}, {"sdl"}, ...
std::vector<std::vector<std::string_view>> help_group_hosts(std::span<const HostRow> hosts);

}  // namespace korvane::app
