// The executable's hosts: each one's own options and settings, how it is
// made, and its row. A new host is its folder (hosts/NAME), a line in
// CMakeLists.txt and a row here.
#include "host_table.h"

#include <vector>

#include "headless/headless_host.h"
#include "null/null_host.h"
#include "options.h"
#include "run_table.h"
#include "script_input.h"
#include "sdl/sdl_host.h"
#include "terminal_row.h"
#include "window_module.h"

namespace korvane::app {
namespace {

// The window.

const OptionRow scale_option = {"--scale", "N", "window size N times 640x480 (1 to 16)",
                                [](Options& o, std::string_view v) {
                                    // The number is parsed straight into the window's own settings
                                    // and its range checked afterwards, so a refused value such as
                                    // 0 is already stored when this returns false.
                                    int& scale = o.own.set<sdl::SdlOptions>().scale;
                                    return to_number(v, scale) && scale >= 1 && scale <= max_scale;
                                }};
// Pointers rather than rows, so that options defined elsewhere can stand beside the window's own.
const OptionRow* const sdl_options[] = {&scale_option, &mute_option, &mouse_mapping_option,
                                        &contrast_option};

// Only the scale is set in SdlOptions by its option; mute, mouse mapping and contrast are kept in
// settings structs of their own and are copied over here before the host is made.
MadeHost make_sdl(Run& run) {
    sdl::SdlOptions s = run.options.own.get<sdl::SdlOptions>();
    s.mute = run.options.own.get<SoundSettings>().mute;
    s.mouse_mapping = run.options.own.get<MouseSettings>().mapping;
    s.contrast = run.options.own.get<LookSettings>().contrast;
    std::string error;
    const sdl::WindowModule* window = window_module(error);
    // As for a machine without a display.
    if (!window) return {nullptr, "no window: " + error, {}, host::fatal_status};
    // No finish function: the window writes no file of its own that needs closing.
    return {window->make_host(s), {}, {}};
}

// The headless host.

struct HeadlessSettings {
    // Empty when no --script is given; the host then runs without scripted input.
    std::string script;
};

// headless_options points at these rows by index, so a change of their order or number must be
// followed there.
const OptionRow headless_options_rows[] = {
    {"--script", "FILE", "input events, one a line",
     set_own_file<HeadlessSettings, &HeadlessSettings::script>, 0, FileRole::input,
     own_file<HeadlessSettings, &HeadlessSettings::script>},
    {"--fail-alloc", "N", "the N-th record allocation fails",
     [](Options& o, std::string_view v) {
         // Zero is accepted, a negative count refused.
         return to_number(v, o.fail_alloc) && o.fail_alloc >= 0;
     }},
};
const OptionRow* const headless_options[] = {&headless_options_rows[0], &epoch_option,
                                             &frozen_time_option, &headless_options_rows[1]};

// The script, a file of its own or a recording (a link too), with the
// settings it states.
bool read_script(Run& run) {
    const std::string path = run.options.own.get<HeadlessSettings>().script;
    // Leaves run.input unset, which make_headless takes as no script.
    if (path.empty()) return true;
    return load_script_into(path, recording::Reading::script, run.options, run.input.emplace());
}

MadeHost make_headless(Run& run) {
    recording::ScriptResult script;
    // Moved, not copied: run.input no longer holds the script after this. Without input, `script`
    // stays default-made.
    if (run.input) script = std::move(run.input->script);
    headless::HeadlessOptions h = scripted(std::move(script), run.options);
    // The host gets the trace's path because it writes the trace itself, as `traces` in its row
    // says.
    h.trace_path = run.options.trace;
    auto host = std::make_unique<headless::HeadlessHost>(std::move(h));
    // Checked before writing() takes the host over, so a host that is not ready is dropped here
    // and only its error is passed on.
    if (!host->ready()) return {nullptr, host->error(), {}};
    return writing(std::move(host));  // the trace and the shots
}

const HostRow sdl_row = {.name = "sdl",
                         .title = "Window",
                         .note = "sdl",
                         .wrappers = wraps::trace | wraps::screenshot | wraps::record |
                                     wraps::replay | wraps::held_display | wraps::journal,
                         .options = sdl_options,
                         .make = make_sdl,
                         .replay_ending = "a key or closing the window ends it",
                         .instead = terminal_instead};
// make_headless uses what read_script left in run.input, so the input must be read before the host
// is made. The row takes no record, replay or journal wrapper.
const HostRow headless_row = {.name = "headless",
                              .title = "Headless",
                              .note = "virtual clock, scripted input",
                              .wrappers = wraps::trace | wraps::screenshot,
                              .options = headless_options,
                              .read_input = read_script,
                              .make = make_headless,
                              .traces = true};
// No title, note or options of its own; plain() makes the host without looking at the run.
const HostRow null_row = {.name = "null",
                          .wrappers = wraps::trace | wraps::screenshot,
                          .make = plain<null::make_null_host>};

}  // namespace

// Built once, on the first call, and not changed afterwards, so the span and pointers to its rows
// stay good for the rest of the run. sdl_row has to stay first, since the first row is the default
// host.
std::span<const HostRow> native_hosts() {
    static const std::vector<HostRow> hosts = [] {
        std::vector<HostRow> rows{sdl_row};
        for (const HostRow& row : terminal_rows()) rows.push_back(row);
        rows.push_back(headless_row);
        rows.push_back(null_row);
        return rows;
    }();
    return hosts;
}

}  // namespace korvane::app
