// The korvane executable, the one place that wires the game, the emulated PC
// and a host together: reads the options, makes the host they name from its
// row of the host table (or the one it runs on instead), wraps it as they
// ask (a trace, a replay, a recording, the display held open), powers the
// PC on over it and runs the game on it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "host/held_display.h"
#include "host/status.h"
#include "host/trace_file.h"
#include "host_table.h"
#include "options.h"
#include "record/paced_replay.h"
#include "record/png.h"
#include "record/recorder.h"
#include "same_files.h"
#include "script_input.h"
#include "session.h"

namespace korvane::app {
namespace {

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

// A write to a pipe whose reader has gone, or past the size a file may have,
// fails with its error instead of ending the program unannounced: the file
// it was for is then said to be cut short, with status 74.
void fail_writes_instead_of_signals() {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

// A file of the run's output (the trace, a recording, the screenshot) that
// was not written in full is an error of its own, whatever the game did.
int written(int status, bool in_full, const std::string& error) {
    if (in_full) return status;
    say(error);
    return host::output_failed_status;
}

// The files the run reads and writes, as the options and the script name them.
std::vector<NamedFile> files_of(const Options& o, const recording::ScriptResult& script) {
    std::vector<NamedFile> files;
    const std::string input = !o.script.empty() ? "--script" : "--replay";
    const std::string& input_path = !o.script.empty() ? o.script : o.replay;
    if (!input_path.empty()) files.push_back({input, input_path});
    for (const auto& [what, path] : {std::pair{"--trace", &o.trace},
                                     {"--record", &o.record},
                                     {"--screenshot", &o.screenshot},
                                     {"--term-log", &o.term_log}}) {
        if (!path->empty()) files.push_back({what, *path});
    }
    std::set<std::string> shots;
    for (const recording::ScriptEvent& e : script.events) {
        if (e.kind == recording::ScriptEvent::Kind::shot && shots.insert(e.file).second) {
            files.push_back({"a shot of " + input, e.file});
        }
    }
    return files;
}

// Runs the game on `top` and writes the screen at exit when asked to.
int run(host::Host& top, const Options& o) {
    int status = run_game(top, o);
    // On a terminal the shell's prompt would follow the game's last text on
    // its line; piped or written to a file, the output stays the game's own.
    if (pc::echo_line_open() && isatty(STDOUT_FILENO)) {
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (!o.screenshot.empty()) {
        std::string error;
        const bool in_full =
            recording::write_png(o.screenshot, host::Picture::of(pc::current_screen()), error);
        status = written(status, in_full, error);
    }
    pc::power_off();
    return status;
}

// The host `o` names, wrapped as the options ask.
int run_on(const HostRow& row, Options o) {
    recording::ScriptResult script;
    const std::string& input = !o.script.empty() ? o.script : o.replay;
    if (!input.empty() && !load_script_into(input, o, script)) return host::usage_status;
    if (const std::string clash = same_file(files_of(o, script)); !clash.empty()) {
        return usage_error(clash);
    }

    MadeHost made = row.make(o, &script);
    if (!made.host) return usage_error(made.error);
    host::Host* top = made.host.get();
    std::optional<host::HeldDisplay> held;
    if (o.text_in_window) top = &held.emplace(*top);
    std::optional<host::TraceFile> trace;
    if (!o.trace.empty() && !row.traces) {
        top = &trace.emplace(*top, o.trace);
        if (!trace->ready()) return usage_error(trace->error());
    }
    std::optional<headless::HeadlessHost> replayed;
    std::optional<recording::PacedReplay> replay;
    if (!o.replay.empty()) {
        replayed.emplace(scripted(std::move(script), o));
        top = &replay.emplace(*replayed, *top);
    }
    std::optional<recording::Recorder> recorder;
    if (!o.record.empty()) {
        top = &recorder.emplace(*top, o.record, recording_settings(o));
        if (!recorder->ready()) return usage_error(recorder->error());
    }

    if (held) held->open_now();
    int status = run(*top, o);
    if (held) held->hold();
    if (recorder) status = written(status, recorder->finish(), recorder->error());
    if (replayed) status = written(status, replayed->finish(), replayed->error());
    if (trace) status = written(status, trace->finish(), trace->error());
    if (made.finish) {
        std::string error;
        const bool in_full = made.finish(error);
        status = written(status, in_full, error);
    }
    return status;
}

}  // namespace
}  // namespace korvane::app

int main(int argc, char** argv) {
    using namespace korvane::app;
    open_closed_standard_descriptors();
    fail_writes_instead_of_signals();
    const std::span<const HostRow> hosts = native_hosts();
    Options o = parse_options(argc, argv, hosts);
    if (o.help) {
        std::fputs(options_help(hosts).c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("KORVANE %s\n", korvane::version);
        return 0;
    }
    if (!o.error.empty()) return usage_error(o.error + " (try --help)");
    if (!o.host_given && o.host->instead) {
        const std::string_view other = o.host->instead(o);
        if (!other.empty()) o.host = find_host(hosts, other);
    }
    return run_on(*o.host, o);
}
