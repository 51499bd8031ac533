// The rows of the hosts in a terminal, the terminal's and the text host's:
// their options, how they are made, and the window's fallback to the
// terminal.
#include "terminal_row.h"

#include <cstdio>

#include "options.h"
#include "run_table.h"
#include "term/term_host.h"
#include "text/text_host.h"
#include "window_module.h"

namespace korvane::app {
namespace {

// The terminal.

const OptionRow term_options_rows[] = {
    {"--term-mode", "symbols|sixel|kitty",
     "how the screen is drawn (default: the best the terminal has)",
     [](Options& o, std::string_view v) {
         const std::optional<term::TermMode> mode = term::mode_named(v);
         if (!mode) return false;
         o.own.set<term::TermOptions>().mode = mode;
         return true;
     }},
    {"--bell", "", "the terminal bell for the speaker's tones",
     set_own_flag<term::TermOptions, &term::TermOptions::bell>},
    {"--term-log", "FILE", "write one line per event and per output",
     set_own_file<term::TermOptions, &term::TermOptions::log_path>, 0, FileRole::opened_at_start,
     own_file<term::TermOptions, &term::TermOptions::log_path>},
};
const OptionRow* const term_options[] = {&term_options_rows[0], &term_options_rows[1],
                                         &term_options_rows[2], &mouse_mapping_option,
                                         &contrast_option};

MadeHost make_term(Run& run) {
    term::TermOptions t = run.options.own.get<term::TermOptions>();
    t.mouse_mapping = run.options.own.get<MouseSettings>().mapping;
    t.contrast = run.options.own.get<LookSettings>().contrast;
    std::string error;
    std::unique_ptr<term::TermHost> host = term::make_term_host(t, error);
    if (!host) return {nullptr, error, {}};
    term::TermHost& shown = *host;
    MadeHost made = writing(std::move(host));  // the log
    // Standard error is kept until the terminal is given back: what the
    // viewer must read meanwhile is shown on its bottom row.
    made.notice = [&shown](std::string_view line) { shown.show_notice(line); };
    return made;
}

// The text host.

MadeHost make_text(Run&) {
    std::string error;
    std::unique_ptr<host::Host> host = text::make_text_host(error);
    if (!host) return {nullptr, error, {}};
    return {std::move(host), {}, {}};
}

const HostRow terminal_hosts[] = {
    {.name = "term",
     .title = "Terminal",
     .note = "term; silent unless --bell",
     .wrappers = wraps::trace | wraps::screenshot | wraps::record | wraps::replay | wraps::journal,
     .options = term_options,
     .make = make_term,
     .echo = false},
    {.name = "text",
     .title = "Text",
     .note = "text",
     .wrappers = wraps::trace | wraps::screenshot | wraps::record | wraps::journal,
     .make = make_text,
     .echo = false},
};

}  // namespace

std::span<const HostRow> terminal_rows() {
    return terminal_hosts;
}

// Without --host the game opens a window; when none can be opened but it
// was started from a terminal, it plays there instead, with the window's
// options: a recording or a replay works there too, and the text pages are
// shown anyway.
std::string_view terminal_instead(Options& o) {
    if (!term::terminal_available()) return {};
    std::string error;
    const sdl::WindowModule* window = window_module(error);
    if (window && window->display_available()) return {};
    std::fputs("korvane: no window can be opened; playing in the terminal (--host=term)\n", stderr);
    o.text_in_window = false;
    return "term";
}

std::string_view terminal_absence() {
    return {};
}

}  // namespace korvane::app
