// Loading the run's script and taking its settings.
#include "script_input.h"

#include <unistd.h>

#include <utility>

#include "control/startup.h"
#include "play_versions.h"
#ifndef __EMSCRIPTEN__
#include "record/link.h"
#endif
#include "session.h"

namespace korvane::app {

bool load_script_into(const std::string& path, recording::ScriptSource source, Options& o,
                      recording::ScriptResult& script) {
    // A link to a recorded game, as the page makes it, unless a file has
    // that name. (The page's build has no zlib; it makes and opens its links
    // itself.)
#ifndef __EMSCRIPTEN__
    if (recording::is_game_link(path) && access(path.c_str(), F_OK) != 0) {
        std::string error;
        const std::optional<std::string> text = recording::script_of_link(path, error);
        if (!text) {
            usage_error("the link cannot be replayed: " + error);
            return false;
        }
        // A link is a recording, whichever option names it.
        script = recording::parse_script(*text, "the link", recording::ScriptSource::recording);
        if (!script.ok()) {
            usage_error(script.error);
            return false;
        }
        return take_settings("the link", script, o);
    }
#endif
    script = recording::load_script(path, source);
    if (!script.ok()) {
        usage_error(script.error);
        return false;
    }
    return take_settings(path, script, o);
}

bool take_settings(const std::string& path, const recording::ScriptResult& script, Options& o) {
    const recording::ScriptSettings& s = script.settings;
    if (s.version && !plays_as_this_version(*s.version)) {
        usage_error(path + " was recorded by KORVANE " + *s.version +
                    ", whose play differs from this KORVANE " + korvane::version);
        return false;
    }
    if (s.adapter) {
        // The parser took only adapters' names.
        const pc::Adapter adapter = pc::adapter_named(*s.adapter).value_or(pc::Adapter::none);
        if (o.adapter_given && o.adapter != adapter) {
            usage_error(path + " was recorded with --adapter=" + *s.adapter);
            return false;
        }
        o.adapter = adapter;
    }
    if (s.mouse) {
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
    const CalendarSettings calendar = o.own.get<CalendarSettings>();
    h.epoch = calendar.epoch;
    h.frozen_time = calendar.frozen;
    return h;
}

}  // namespace korvane::app
