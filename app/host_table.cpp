// The executable's hosts: each one's own options, how it is made, and its
// row. A new host is its folder (hosts/NAME), a line in CMakeLists.txt and
// a row here.
#include "host_table.h"

#include <cstdio>

#include "headless/headless_host.h"
#include "null/null_host.h"
#include "options.h"
#include "script_input.h"
#include "sdl/sdl_host.h"
#include "term/term_host.h"
#include "text/text_host.h"
#include "window_module.h"

namespace korvane::app {
namespace {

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

// The window.

const OptionRow scale_option = {
    "--scale", "N", "window size N times 640x480 (1 to 16)", [](Options& o, std::string_view v) {
        return to_number(v, o.scale) && o.scale >= 1 && o.scale <= max_scale;
    }};
const OptionRow* const sdl_options[] = {&scale_option, &mute_option, &mouse_mapping_option};

MadeHost make_sdl(const Options& o, recording::ScriptResult*) {
    sdl::SdlOptions s;
    s.scale = o.scale;
    s.mute = o.mute;
    s.mouse_mapping = o.mouse_mapping;
    std::string error;
    const sdl::WindowModule* window = window_module(error);
    // As for a machine without a display.
    if (!window) return {nullptr, "no window: " + error, {}, host::fatal_status};
    return {window->make_host(s), {}, {}};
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

// The terminal.

const OptionRow term_options_rows[] = {
    {"--term-mode", "symbols|sixel|kitty",
     "how the screen is drawn (default: the best the terminal has)",
     [](Options& o, std::string_view v) {
         if (!term::mode_named(v)) return false;
         o.term_mode = v;
         return true;
     }},
    {"--bell", "", "the terminal bell for the speaker's tones", set_flag<&Options::bell>},
    {"--term-log", "FILE", "write one line per event and per output", set_file<&Options::term_log>},
};
const OptionRow* const term_options[] = {&term_options_rows[0], &term_options_rows[1],
                                         &term_options_rows[2], &mouse_mapping_option};

MadeHost make_term(const Options& o, recording::ScriptResult*) {
    term::TermOptions t;
    t.mode = term::mode_named(o.term_mode);
    t.bell = o.bell;
    t.log_path = o.term_log;
    t.mouse_mapping = o.mouse_mapping;
    std::string error;
    std::unique_ptr<term::TermHost> host = term::make_term_host(t, error);
    if (!host) return {nullptr, error, {}};
    return writing(std::move(host));  // the log
}

// The text host.

MadeHost make_text(const Options&, recording::ScriptResult*) {
    std::string error;
    std::unique_ptr<host::Host> host = text::make_text_host(error);
    if (!host) return {nullptr, error, {}};
    return {std::move(host), {}, {}};
}

// The headless host.

const OptionRow headless_options_rows[] = {
    {"--script", "FILE", "input events, one a line", set_file<&Options::script>},
    {"--fail-alloc", "N", "the N-th record allocation fails",
     [](Options& o, std::string_view v) {
         return to_number(v, o.fail_alloc) && o.fail_alloc >= 0;
     }},
};
const OptionRow* const headless_options[] = {&headless_options_rows[0], &epoch_option,
                                             &frozen_time_option, &headless_options_rows[1]};

MadeHost make_headless(const Options& o, recording::ScriptResult* script) {
    headless::HeadlessOptions h = scripted(std::move(*script), o);
    h.trace_path = o.trace;
    auto host = std::make_unique<headless::HeadlessHost>(std::move(h));
    if (!host->ready()) return {nullptr, host->error(), {}};
    return writing(std::move(host));  // the trace and the shots
}

const HostRow hosts[] = {
    {.name = "sdl",
     .title = "Window",
     .note = "sdl",
     .wrappers = wraps::trace | wraps::screenshot | wraps::record | wraps::replay |
                 wraps::held_display | wraps::journal,
     .options = sdl_options,
     .make = make_sdl,
     .instead = terminal_instead},
    {.name = "term",
     .title = "Terminal",
     .note = "term; silent unless --bell",
     .wrappers = wraps::trace | wraps::screenshot | wraps::record | wraps::journal,
     .options = term_options,
     .make = make_term,
     .echo = false},
    {.name = "text",
     .title = "Text",
     .note = "text",
     .wrappers = wraps::trace | wraps::screenshot | wraps::record | wraps::journal,
     .make = make_text,
     .echo = false},
    {.name = "headless",
     .title = "Headless",
     .note = "virtual clock, scripted input",
     .wrappers = wraps::trace | wraps::screenshot,
     .options = headless_options,
     .make = make_headless,
     .traces = true},
    {.name = "null",
     .wrappers = wraps::trace | wraps::screenshot,
     .make = plain<null::make_null_host>},
};

}  // namespace

std::span<const HostRow> native_hosts() {
    return hosts;
}

}  // namespace korvane::app
