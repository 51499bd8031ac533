// The hosts the PC can be shown on, one row each: what --host= calls it,
// its heading in --help, the wrappers it takes, its own options (which set
// its own settings, a struct of its own in Options::own), the input it reads
// and how it is made. The executable's rows are in host_table.cpp; the page
// has its one host's row beside its main.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/host.h"
#include "host/status.h"

namespace korvane::app {

struct Options;
struct OptionRow;
struct Run;

// A host as its row made it.
struct MadeHost {
    std::unique_ptr<host::Host> host;  // null when it could not be made
    std::string error;                 // why not
    // Closes what the host writes itself (the headless host's trace and
    // shots); false, with why in `error`, when that was not written in full.
    // Empty when it writes nothing.
    std::function<bool(std::string& error)> finish;
    // The status a run whose host could not be made ends with.
    int status = host::usage_status;
    // Shows a line the program says to the viewer while the game goes on
    // (the end of a replay's recording) in the host's own place for it, the
    // game's picture kept beside it. Empty where such a line goes to
    // standard error, as any other.
    std::function<void(std::string_view line)> notice = nullptr;
};

struct HostRow {
    std::string_view name = {};  // what --host= names: "sdl"
    // --help's heading of its own options, "TITLE (NOTE):": "Window", "sdl".
    std::string_view title = {};
    std::string_view note = {};
    unsigned wrappers = 0;                           // of app::wraps
    std::span<const OptionRow* const> options = {};  // its own
    // Reads the input its options name into run.input (false when it cannot
    // be: said, status 64); null for a host that reads none.
    bool (*read_input)(Run& run) = nullptr;
    // Makes the host for the run (its options, its input), which it may take.
    MadeHost (*make)(Run& run) = nullptr;
    // The PC's text page is echoed on standard output, unless the host shows
    // it as text itself (the terminal) or has no standard output (the page).
    bool echo = true;
    // It writes --trace itself, with events of its own.
    bool traces = false;
    // How the viewer ends a replay that waits at its recording's end, as the
    // run then says it.
    std::string_view replay_ending = "a key ends it";
    // The name of the host to run on instead when this one cannot run and was
    // not asked for by name (said on standard error), or empty; may adjust
    // the options to that host.
    std::string_view (*instead)(Options& o) = nullptr;
};

// A factory for a host made from nothing but its own defaults.
template <std::unique_ptr<host::Host> (*make)()>
MadeHost plain(Run&) {
    return {make(), {}, {}};
}

// A host that writes files of its own, closed by its finish() (false, with
// why in error(), when one was not written in full).
template <class T>
MadeHost writing(std::unique_ptr<T> host) {
    T* made = host.get();
    return {std::move(host), {}, [made](std::string& error) {
                const bool in_full = made->finish();
                error = made->error();
                return in_full;
            }};
}

// The executable's hosts; the first is the default.
std::span<const HostRow> native_hosts();

// The row named `name`, or null (options.cpp).
const HostRow* find_host(std::span<const HostRow> hosts, std::string_view name);

}  // namespace korvane::app
