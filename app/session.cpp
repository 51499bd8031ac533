// The executable's and the page's common steps.
#include "session.h"

#include <cstdio>

#include "control/startup.h"
#include "host/escape.h"
#include "host_table.h"

namespace korvane::app {
namespace {

// Turns the finished options into the machine's configuration and the recording's settings, runs
// the game on them, and reports errors as single lines on standard error.
int game() {
    return korvane::main();
}

}  // namespace

std::string said(const std::string& message) {
    return "korvane: " + host::escaped(message);
}

void say(const std::string& message) {
    // The message is an argument, not the format, so a percent sign in it prints as it stands.
    std::fprintf(stderr, "%s\n", said(message).c_str());
}

int usage_error(const std::string& what) {
    say(what);
    return host::usage_status;
}

pc::MachineConfig machine_config(const Options& o) {
    pc::MachineConfig config;
    config.adapter = o.adapter;
    config.mouse = o.mouse;
    config.fail_alloc = o.fail_alloc;
    config.echo = o.host->echo;
    return config;
}

recording::RecordingSettings recording_settings(const Options& o) {
    recording::RecordingSettings settings;
    settings.adapter = pc::adapter_name(o.adapter);
    settings.mouse = o.mouse;
    // On the terminal host this ends in "on the term host". The version is also stored by itself
    // below, as take_settings() compares a bare version.
    settings.made_by = std::string("KORVANE ") + korvane::version + " on the " +
                       std::string(o.host->name) + " host";
    settings.version = korvane::version;
    return settings;
}

int run_game(host::Host& host, const Options& o) {
    pc::power_on(host, machine_config(o));
    return pc::run_program(game);
}

}  // namespace korvane::app
