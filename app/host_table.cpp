// The executable's hosts: each one's own options and settings, how it is
// made, and its row. A new host is its folder (hosts/NAME), a line in
// CMakeLists.txt and a row here.
#include "host_table.h"

#include <cstdio>

#include "headless/headless_host.h"
#include "null/null_host.h"
#include "options.h"
#include "run_table.h"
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

const OptionRow scale_option = {"--scale", "N", "window size N times 640x480 (1 to 16)",
                                [](Options& o, std::string_view v) {
                                    int& scale = o.own.set<sdl::SdlOptions>().scale;
                                    return to_number(v, scale) && scale >= 1 && scale <= max_scale;
                                }};
const OptionRow* const sdl_options[] = {&scale_option, &mute_option, &mouse_mapping_option};

MadeHost make_sdl(Run& run) {
    sdl::SdlOptions s = run.options.own.get<sdl::SdlOptions>();
    s.mute = run.options.own.get<SoundSettings>().mute;
    s.mouse_mapping = run.options.own.get<MouseSettings>().mapping;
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
                                         &term_options_rows[2], &mouse_mapping_option};

MadeHost make_term(Run& run) {
    term::TermOptions t = run.options.own.get<term::TermOptions>();
    t.mouse_mapping = run.options.own.get<MouseSettings>().mapping;
    std::string error;
    std::unique_ptr<term::TermHost> host = term::make_term_host(t, error);
    if (!host) return {nullptr, error, {}};
    return writing(std::move(host));  // the log
}

// The text host.

MadeHost make_text(Run&) {
    std::string error;
    std::unique_ptr<host::Host> host = text::make_text_host(error);
    if (!host) return {nullptr, error, {}};
    return {std::move(host), {}, {}};
}

// The headless host.

struct HeadlessSettings {
    std::string script;
};

const OptionRow headless_options_rows[] = {
    {"--script", "FILE", "input events, one a line",
     set_own_file<HeadlessSettings, &HeadlessSettings::script>, 0, FileRole::input,
     own_file<HeadlessSettings, &HeadlessSettings::script>},
    {"--fail-alloc", "N", "the N-th record allocation fails",
     [](Options& o, std::string_view v) {
         return to_number(v, o.fail_alloc) && o.fail_alloc >= 0;
     }},
};
const OptionRow* const headless_options[] = {&headless_options_rows[0], &epoch_option,
                                             &frozen_time_option, &headless_options_rows[1]};

// The script, a file of its own or a recording (a link too), with the
// settings it states.
bool read_script(Run& run) {
    const std::string path = run.options.own.get<HeadlessSettings>().script;
    if (path.empty()) return true;
    run.input.emplace();
    run.input->name = "--script";
    return load_script_into(path, recording::ScriptSource::own, run.options, run.input->script);
}

MadeHost make_headless(Run& run) {
    recording::ScriptResult script;
    if (run.input) script = std::move(run.input->script);
    headless::HeadlessOptions h = scripted(std::move(script), run.options);
    h.trace_path = run.options.trace;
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
     .read_input = read_script,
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
