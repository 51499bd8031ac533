// The korvane executable, the one place that wires the game, the emulated PC
// and a host together: reads the options, builds the host they name (with
// the hosts that wrap it to trace, record, replay or keep the display open;
// the terminal instead of a window that cannot be opened),
// powers the PC on over it and runs the game on it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "host/escape.h"
#include "host/held_display.h"
#include "host/output_file.h"
#include "host/trace_file.h"
#include "machine/machine.h"
#include "options.h"
#include "record/paced_replay.h"
#include "record/png.h"
#include "record/recorder.h"
#include "sdl/sdl_host.h"
#include "term/term_host.h"

namespace korvane::app {
namespace {

constexpr int usage_status = 64;

// One line on standard error. The message may hold text from outside (a
// script line, a file name, an option), shown escaped.
void say(const std::string& message) {
    std::fprintf(stderr, "korvane: %s\n", host::escaped(message).c_str());
}

// A closed standard descriptor would be taken by the next file opened (the
// trace, the connection to the X server), and the console output, meant for
// the terminal, would land in it: each one closed is opened on /dev/null.
void open_closed_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one, those below being open.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened > fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

int game() {
    return korvane::main();
}

pc::MachineConfig machine_config(const Options& o) {
    pc::MachineConfig config;
    config.adapter = o.adapter;
    config.mouse = o.mouse;
    config.fail_alloc = o.fail_alloc;
    // The terminal host writes the text page itself, and leaves the last one
    // on the terminal's normal screen at the end.
    config.echo = o.host != HostKind::term;
    return config;
}

int usage_error(const std::string& what) {
    say(what);
    return usage_status;
}

// Reads a script and takes the settings its first lines state into `o`;
// false (with the message printed) when it is bad or the command line says
// otherwise.
bool load(const std::string& path, Options& o, recording::ScriptResult& script) {
    script = recording::load_script(path);
    if (!script.ok()) {
        usage_error(script.error);
        return false;
    }
    const recording::ScriptSettings& s = script.settings;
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
        if (*s.mouse && !o.mouse) {
            usage_error(path + " was recorded with a mouse driver, not --no-mouse");
            return false;
        }
        o.mouse = *s.mouse;
    }
    return true;
}

// A file of the run's output (the trace, a recording, the screenshot) that
// was not written in full is an error of its own, whatever the game did.
int written(int status, bool in_full, const std::string& error) {
    if (in_full) return status;
    say(error);
    return host::output_failed_status;
}

// Runs the game on `host` and writes the screen at exit when asked to.
int run(host::Host& host, const Options& o) {
    pc::power_on(host, machine_config(o));
    int status = pc::run_program(game);
    if (!o.screenshot.empty()) {
        std::string error;
        const bool in_full =
            recording::write_png(o.screenshot, host::Picture::of(pc::current_screen()), error);
        status = written(status, in_full, error);
    }
    pc::power_off();
    return status;
}

headless::HeadlessOptions headless_options(recording::ScriptResult script, const Options& o) {
    headless::HeadlessOptions h;
    h.script = std::move(script.events);
    h.calendar = std::move(script.calendar);
    h.epoch = o.epoch;
    h.frozen_time = o.frozen_time;
    return h;
}

int run_headless(Options o) {
    recording::ScriptResult script;
    if (!o.script.empty() && !load(o.script, o, script)) return usage_status;
    headless::HeadlessOptions h = headless_options(std::move(script), o);
    h.trace_path = o.trace;
    headless::HeadlessHost host(std::move(h));
    if (!host.ready()) return usage_error(host.error());
    const int status = run(host, o);
    // The trace and the shots.
    return written(status, host.finish(), host.error());
}

// An interactive host (`name` names it), wrapped as the options ask: the
// display held open for the text pages, a trace, a replay of a script, a
// recording. `o` has the replay's settings already.
int run_interactive(host::Host& window, const char* name, Options o,
                    recording::ScriptResult script) {
    host::Host* top = &window;

    std::optional<host::HeldDisplay> held;
    if (o.text_in_window) top = &held.emplace(*top);
    std::optional<host::TraceFile> trace;
    if (!o.trace.empty()) {
        top = &trace.emplace(*top, o.trace);
        if (!trace->ready()) return usage_error(trace->error());
    }
    std::optional<headless::HeadlessHost> replayed;
    std::optional<recording::PacedReplay> replay;
    if (!o.replay.empty()) {
        replayed.emplace(headless_options(std::move(script), o));
        top = &replay.emplace(*replayed, *top);
    }
    std::optional<recording::Recorder> recorder;
    if (!o.record.empty()) {
        recording::RecordingSettings settings;
        settings.adapter = pc::adapter_name(o.adapter);
        settings.mouse = o.mouse;
        settings.made_by = std::string("KORVANE ") + korvane::version + " on the " + name + " host";
        top = &recorder.emplace(*top, o.record, settings);
        if (!recorder->ready()) return usage_error(recorder->error());
    }

    if (held) held->open_now();
    int status = run(*top, o);
    if (held) held->hold();
    if (recorder) status = written(status, recorder->finish(), recorder->error());
    if (replayed) status = written(status, replayed->finish(), replayed->error());
    if (trace) status = written(status, trace->finish(), trace->error());
    return status;
}

int run_sdl(Options o) {
    recording::ScriptResult script;
    if (!o.replay.empty() && !load(o.replay, o, script)) return usage_status;
    sdl::SdlOptions s;
    s.scale = o.scale;
    s.mute = o.mute;
    std::unique_ptr<host::Host> window = sdl::make_sdl_host(s);
    return run_interactive(*window, "sdl", std::move(o), std::move(script));
}

// The terminal host. Given no --host, the options may be the window's:
// a recording or a replay works here too, the text pages are shown anyway.
int run_term(Options o) {
    recording::ScriptResult script;
    if (!o.replay.empty() && !load(o.replay, o, script)) return usage_status;
    term::TermOptions t;
    t.mode = term::mode_named(o.term_mode);
    t.bell = o.bell;
    t.log_path = o.term_log;
    std::string error;
    std::unique_ptr<term::TermHost> terminal = term::make_term_host(t, error);
    if (!terminal) return usage_error(error);
    o.text_in_window = false;
    const int status = run_interactive(*terminal, "term", std::move(o), std::move(script));
    return written(status, terminal->finish(), terminal->error());
}

// Without --host the game opens a window; when none can be opened but it
// was started from a terminal, it plays there instead.
bool terminal_instead(const Options& o) {
    if (o.host_given || o.host != HostKind::sdl) return false;
    if (!term::terminal_available() || sdl::display_available()) return false;
    std::fputs("korvane: no window can be opened; playing in the terminal (--host=term)\n", stderr);
    return true;
}

}  // namespace
}  // namespace korvane::app

int main(int argc, char** argv) {
    using namespace korvane::app;
    open_closed_standard_descriptors();
    Options o = parse_options(argc, argv);
    if (o.help) {
        std::fputs(options_help().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("KORVANE %s\n", korvane::version);
        return 0;
    }
    if (!o.error.empty()) {
        say(o.error + " (try --help)");
        return usage_status;
    }
    if (o.host == HostKind::headless) return run_headless(o);
    if (terminal_instead(o)) o.host = HostKind::term;
    if (o.host == HostKind::term) return run_term(o);
    return run_sdl(o);
}
