// Kept games replayed headless in this process.
#include "journal_replay.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "journal_store.h"
#include "machine/machine.h"
#include "platform/kept_files.h"
#include "record/reader.h"

namespace korvane::app {
namespace {

// Reads a kept game back and plays it again on a headless host to learn how the run went.
// read_recording gives the parsed script, which replayed_summary feeds to the host as input, while
// a watch between machine and host gathers the summary. The function here only hands the program's
// main to run_program.
int game() {
    return korvane::main();
}

}  // namespace

recording::ScriptResult read_recording(const std::string& path, std::string& text) {
    std::string why;
    const int fd = platform::open_kept_file(path, platform::Opening::read, why);
    if (fd < 0) {
        // The caller's text is emptied so nothing stale stays in it, and an empty reason becomes
        // "gone", so the error always says something.
        text.clear();
        recording::ScriptResult gone;
        gone.error = path + ": " + (why.empty() ? "gone" : why);
        return gone;
    }
    recording::Recording kept = recording::read_open_file(fd, path, recording::Reading::journal);
    close(fd);
    text = std::move(kept.text);
    return std::move(kept.script);
}

GameSummary replayed_summary(const recording::ScriptResult& script) {
    headless::HeadlessOptions h;
    // Replayed to be looked at: whatever the script holds, it writes nothing.
    std::copy_if(script.events.begin(), script.events.end(), std::back_inserter(h.script),
                 [](const recording::ScriptEvent& e) {
                     return e.kind != recording::ScriptEvent::Kind::shot;
                 });
    h.calendar = script.calendar;
    headless::HeadlessHost host(std::move(h));
    SummaryWatch watch(host);
    pc::MachineConfig config;
    // A script that names no adapter and one whose name is unknown both end up with VGA.
    config.adapter =
        pc::adapter_named(script.settings.adapter.value_or("vga")).value_or(pc::Adapter::vga);
    config.mouse = script.settings.mouse.value_or(true);
    config.echo = false;
    pc::power_on(watch, config);
    pc::run_program(game);
    pc::power_off();
    return watch.summary();
}

}  // namespace korvane::app
