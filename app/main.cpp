// The korvane executable: reads the host options, builds the host, powers
// the emulated PC on and runs the game on it.
#include <cstdio>
#include <memory>
#include <string>

#include "control/startup.h"
#include "platform/headless/headless_host.h"
#include "platform/host_options.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_host.h"

namespace {

using namespace korvane::platform;

constexpr int usage_status = 64;

int game() {
    return korvane::main();
}

int run_headless(const HostOptions& o, const MachineConfig& config) {
    HeadlessOptions h;
    if (!o.script.empty()) {
        ScriptResult script = load_script(o.script);
        if (!script.ok()) {
            std::fprintf(stderr, "korvane: %s\n", script.error.c_str());
            return usage_status;
        }
        h.script = std::move(script.events);
    }
    h.epoch = o.epoch;
    h.frozen_time = o.frozen_time;
    h.trace_path = o.trace;
    HeadlessHost host(std::move(h));
    if (!host.ready()) {
        std::fprintf(stderr, "korvane: %s\n", host.error().c_str());
        return usage_status;
    }
    power_on(host, config);
    const int status = run_program(game);
    if (!o.screenshot.empty()) {
        std::string error;
        if (!write_png(o.screenshot, Picture::of(current_screen()), error)) {
            std::fprintf(stderr, "korvane: %s\n", error.c_str());
        }
    }
    power_off();
    return status;
}

int run_sdl(const HostOptions& o, const MachineConfig& config) {
    SdlOptions s;
    s.scale = o.scale;
    s.mute = o.mute;
    std::unique_ptr<Host> host = make_sdl_host(s);
    power_on(*host, config);
    const int status = run_program(game);
    power_off();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const HostOptions o = parse_host_options(argc, argv);
    if (o.help) {
        std::fputs(host_options_help().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("KORVANE %s\n", korvane::version);
        return 0;
    }
    if (!o.error.empty()) {
        std::fprintf(stderr, "korvane: %s (try --help)\n", o.error.c_str());
        return usage_status;
    }
    MachineConfig config;
    config.adapter = o.adapter;
    config.mouse = o.mouse;
    config.fail_alloc = o.fail_alloc;
    return o.host == HostOptions::Kind::headless ? run_headless(o, config) : run_sdl(o, config);
}
