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

namespace korvane::app {
namespace {

int game() {
    return korvane::main();
}

}  // namespace

recording::ScriptResult read_recording(const std::string& path, std::string& text) {
    text.clear();
    recording::ScriptResult result;
    std::string why;
    const int fd = platform::open_kept_file(path, platform::Opening::read, why);
    if (fd < 0) {
        result.error = path + ": " + (why.empty() ? "gone" : why);
        return result;
    }
    const bool read_whole = recording::read_script_text(fd, text, why);
    close(fd);
    if (!read_whole) {
        result.error = path + ": " + why;
        return result;
    }
    // The recorder ends every line it writes: a last line without its
    // newline was cut short (by a crash, a full disk, a size limit) and is
    // not the game's.
    // (A text past the limit is left whole, to be refused as too long.)
    if (text.size() <= recording::max_script_bytes) {
        const std::size_t last = text.rfind('\n');
        text.resize(last == std::string::npos ? 0 : last + 1);
    }
    result = recording::parse_script(text, path, recording::ScriptSource::recording);
    if (result.ok() && (!result.settings.adapter || !result.settings.mouse)) {
        result = {};
        result.error = path + ": no game's journal (it states no adapter and mouse driver)";
    }
    return result;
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
