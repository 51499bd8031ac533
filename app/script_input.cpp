// Loading the run's script and taking its settings.
#include "script_input.h"

#include <utility>

#include "control/startup.h"
#include "play_versions.h"
#ifndef __EMSCRIPTEN__
#include "record/link.h"
#endif
#include "record/reader.h"
#include "session.h"

namespace korvane::app {

// Loads a script and lets the settings it states replace those in `o`, refusing the run where the
// command line contradicts them. This has to happen before machine_config() and
// recording_settings() read `o`. scripted() then turns the parsed events into the headless host's
// input.
bool load_script_into(const std::string& path, recording::Reading what, Options& o,
                      recording::Recording& read) {
#ifdef __EMSCRIPTEN__
    // The page's build has no zlib; it makes and opens its links itself.
    read = recording::read_file(path, what);
#else
    read = recording::read_source(path, what);
#endif
    // A failed read returns before any setting is taken, so `o` is unchanged.
    if (!read.ok()) {
        usage_error(read.script.error);
        return false;
    }
    return take_settings(read.name, read.script, o);
}

bool take_settings(const std::string& path, const recording::ScriptResult& script, Options& o) {
    const recording::ScriptSettings& s = script.settings;
    // A script that states no version is accepted without this check.
    if (s.version && !plays_as_this_version(*s.version)) {
        usage_error(path + " was recorded by KORVANE " + *s.version +
                    ", whose play differs from this KORVANE " + korvane::version);
        return false;
    }
    if (s.adapter) {
        // The parser took only adapters' names.
        const pc::Adapter adapter = pc::adapter_named(*s.adapter).value_or(pc::Adapter::none);
        // Only an adapter given on the command line can conflict; a default one is replaced.
        if (o.adapter_given && o.adapter != adapter) {
            usage_error(path + " was recorded with --adapter=" + *s.adapter);
            return false;
        }
        o.adapter = adapter;
    }
    if (s.mouse) {
        // Only an explicit --no-mouse against a script with a mouse is refused; otherwise the
        // script's value wins. The adapter is already stored by now, so a false return can leave
        // `o` partly changed.
        if (*s.mouse && !o.mouse && o.mouse_given) {
            usage_error(path + " was recorded with a mouse driver, not --no-mouse");
            return false;
        }
        o.mouse = *s.mouse;
    }
    return true;
}

headless::HeadlessOptions scripted(recording::ScriptResult script, const Options& o) {
    headless::HeadlessOptions h;
    h.script = std::move(script.events);
    h.calendar = std::move(script.calendar);
    // The epoch and the frozen time come from the options, not from the script.
    const CalendarSettings calendar = o.own.get<CalendarSettings>();
    h.epoch = calendar.epoch;
    h.frozen_time = calendar.frozen;
    return h;
}

}  // namespace korvane::app
