// The korvane program of the web page, the page's one place that wires the
// game, the emulated PC and the browser host together; its one host's row
// is here, beside it. The page passes its query string's options
// (?adapter=ega&no-mouse&mute&epoch=N&frozen-time) as the command line's
// --adapter=ega --no-mouse ...; ?record records the game (into the page's
// memory) as a script the headless host replays. The game runs to its end,
// after which the final picture stays on the page.
#include <memory>
#include <optional>
#include <string>

#include "host/status.h"
#include "host_table.h"
#include "options.h"
#include "record/recorder.h"
#include "session.h"
#include "web/web_host.h"

namespace korvane::app {
namespace {

MadeHost make_web(const Options& o, recording::ScriptResult*) {
    web::WebOptions w;
    w.mute = o.mute;
    w.frozen_time = o.frozen_time;
    if (o.epoch_given) w.epoch = o.epoch;
    return {web::make_web_host(w), {}, {}};
}

const OptionRow* const web_options[] = {&mute_option, &epoch_option, &frozen_time_option};

// The text page is on the canvas; nothing goes to the console.
const HostRow page_hosts[] = {
    {.name = "web",
     .wrappers = wraps::record,
     .options = web_options,
     .make = make_web,
     .echo = false},
};

int refused(const std::string& why) {
    const int status = usage_error(why);
    web::announce_end(status);
    return status;
}

}  // namespace
}  // namespace korvane::app

int main(int argc, char** argv) {
    using namespace korvane;
    using namespace korvane::app;
    const Options o = parse_options(argc, argv, page_hosts);
    if (!o.error.empty()) return refused(o.error);
    // The host and the machine stay after the end, so that the last picture
    // stays up and the page's hooks can still read it.
    static MadeHost made = o.host->make(o, nullptr);
    static std::optional<recording::Recorder> recorder;  // writes each line as it comes
    host::Host* top = made.host.get();
    if (!o.record.empty()) {
        top = &recorder.emplace(*top, o.record, recording_settings(o));
        if (!recorder->ready()) return refused(recorder->error());
    }
    const int status = run_game(*top, o);
    web::announce_end(status, o.record.c_str());
    return status;
}
