// The korvane executable, the one place that wires the game, the emulated PC
// and a host together: reads the options, builds the host they name, powers
// the PC on over it and runs the game on it.
#include <cstdio>
#include <memory>
#include <string>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "headless/png.h"
#include "machine/machine.h"
#include "options.h"
#include "sdl/sdl_host.h"

namespace korvane::app {
namespace {

constexpr int usage_status = 64;

int game() {
    return korvane::main();
}

pc::MachineConfig machine_config(const Options& o) {
    pc::MachineConfig config;
    config.adapter = o.adapter;
    config.mouse = o.mouse;
    config.fail_alloc = o.fail_alloc;
    return config;
}

int run_headless(const Options& o) {
    headless::HeadlessOptions h;
    if (!o.script.empty()) {
        headless::ScriptResult script = headless::load_script(o.script);
        if (!script.ok()) {
            std::fprintf(stderr, "korvane: %s\n", script.error.c_str());
            return usage_status;
        }
        h.script = std::move(script.events);
    }
    h.epoch = o.epoch;
    h.frozen_time = o.frozen_time;
    h.trace_path = o.trace;
    headless::HeadlessHost host(std::move(h));
    if (!host.ready()) {
        std::fprintf(stderr, "korvane: %s\n", host.error().c_str());
        return usage_status;
    }
    pc::power_on(host, machine_config(o));
    const int status = pc::run_program(game);
    if (!o.screenshot.empty()) {
        std::string error;
        if (!headless::write_png(o.screenshot, host::Picture::of(pc::current_screen()), error)) {
            std::fprintf(stderr, "korvane: %s\n", error.c_str());
        }
    }
    pc::power_off();
    return status;
}

int run_sdl(const Options& o) {
    sdl::SdlOptions s;
    s.scale = o.scale;
    s.mute = o.mute;
    std::unique_ptr<host::Host> host = sdl::make_sdl_host(s);
    pc::power_on(*host, machine_config(o));
    const int status = pc::run_program(game);
    pc::power_off();
    return status;
}

}  // namespace
}  // namespace korvane::app

int main(int argc, char** argv) {
    using namespace korvane::app;
    const Options o = parse_options(argc, argv);
    if (o.help) {
        std::fputs(options_help().c_str(), stdout);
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
    return o.host == HostKind::headless ? run_headless(o) : run_sdl(o);
}
