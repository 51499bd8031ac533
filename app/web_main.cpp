// The korvane program of the web page, the page's one place that wires the
// game, the emulated PC and the browser host together. The page passes its
// query string's options (?adapter=ega&no-mouse&mute&epoch=N&frozen-time) as
// the command line's --adapter=ega --no-mouse ...; ?record records the game
// (into the page's memory) as a script the headless host replays. The game
// runs to its end, after which the final picture stays on the page.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "control/startup.h"
#include "machine/machine.h"
#include "options.h"
#include "record/recorder.h"
#include "web/web_host.h"

namespace korvane::app {
namespace {

constexpr int usage_status = 64;

int game() {
    return korvane::main();
}

}  // namespace
}  // namespace korvane::app

int main(int argc, char** argv) {
    using namespace korvane;
    using namespace korvane::app;
    const Options o = parse_options(argc, argv, HostKind::web);
    if (!o.error.empty()) {
        std::fprintf(stderr, "korvane: %s\n", o.error.c_str());
        web::announce_end(usage_status);
        return usage_status;
    }
    web::WebOptions w;
    w.mute = o.mute;
    w.frozen_time = o.frozen_time;
    if (o.epoch_given) w.epoch = o.epoch;
    pc::MachineConfig config;
    config.adapter = o.adapter;
    config.mouse = o.mouse;
    config.echo = false;  // the text page is on the canvas; nothing on the console

    // The host and the machine stay after the end, so that the last picture
    // stays up and the page's hooks can still read it.
    static std::unique_ptr<host::Host> host = web::make_web_host(w);
    static std::optional<recording::Recorder> recorder;  // writes each line as it comes
    host::Host* top = host.get();
    if (!o.record.empty()) {
        recording::RecordingSettings settings;
        settings.adapter = pc::adapter_name(o.adapter);
        settings.mouse = o.mouse;
        settings.made_by = std::string("KORVANE ") + korvane::version + " on the web host";
        top = &recorder.emplace(*top, o.record, settings);
        if (!recorder->ready()) {
            std::fprintf(stderr, "korvane: %s\n", recorder->error().c_str());
            web::announce_end(usage_status);
            return usage_status;
        }
    }
    pc::power_on(*top, config);
    const int status = pc::run_program(game);
    web::announce_end(status, o.record.c_str());
    return status;
}
