// The in-process emulated PC for unit tests, over a headless host that keeps
// its trace in memory.
#include "tests/support/emulated_pc.h"

#include <memory>
#include <stdexcept>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "pc/graphics.h"
#include "record/png.h"
#include "tests/support/trace_text.h"

namespace korvane::testing {
namespace {

// Null means that no machine is on. The methods that read the trace or the clock reach the host
// through the_host(), which turns a null into a logic_error.
std::unique_ptr<headless::HeadlessHost> host;
std::size_t first_line = 0;  // trace lines before it belong to the set-up

headless::HeadlessHost& the_host() {
    if (!host) throw std::logic_error("no EmulatedPc is powered on");
    return *host;
}

}  // namespace

EmulatedPc::EmulatedPc() : EmulatedPc(Options{}) {}

EmulatedPc::EmulatedPc(const Options& options) {
    if (host) throw std::logic_error("only one EmulatedPc may exist at a time");
    // Parsed before the host exists, so a bad script throws with `host` still null and the next
    // EmulatedPc can be constructed.
    recording::ScriptResult script = recording::parse_script(options.script, "script");
    if (!script.ok()) throw std::invalid_argument(script.error);

    headless::HeadlessOptions h;
    h.script = std::move(script.events);
    h.calendar = std::move(script.calendar);
    h.epoch = options.epoch;
    h.frozen_time = options.frozen_time;
    h.keep_trace = true;
    host = std::make_unique<headless::HeadlessHost>(std::move(h));

    pc::MachineConfig config;
    config.adapter = options.adapter;
    config.mouse = options.mouse;
    config.fail_alloc = options.fail_alloc;
    config.echo = false;  // keep the test log readable; printed() has it all
    pc::power_on(*host, config);
    // This outlives each EmulatedPc, so a count left by the one before would make trace() skip
    // lines of this run.
    first_line = 0;
    if (options.graphics) {
        opengraphics();
        first_line = host->trace_lines().size();
    }
}

EmulatedPc::~EmulatedPc() {
    // The machine was powered on with a reference to the host, so it goes off before the host is
    // destroyed.
    pc::power_off();
    host.reset();
}

// Only ProgramExit is turned into a status; other exceptions from `body` pass through to the test.
int EmulatedPc::run(const std::function<void()>& body) {
    try {
        body();
        return -1;
    } catch (const pc::ProgramExit& exit) {
        // Ending the run may itself throw ProgramExit; that one is swallowed so the caller gets
        // the status `body` ended with.
        try {
            pc::end_run(exit.status);
        } catch (const pc::ProgramExit&) {
        }
        return exit.status;
    }
}

std::vector<std::string> EmulatedPc::trace() const {
    const std::vector<std::string>& all = the_host().trace_lines();
    return std::vector<std::string>(all.begin() + static_cast<long>(first_line), all.end());
}

std::vector<std::string> EmulatedPc::events() const {
    std::vector<std::string> out;
    for (const std::string& line : trace()) out.push_back(without_time(line));
    return out;
}

// Reads the host's whole trace rather than trace(), so text printed during the graphics start
// counts too.
std::string EmulatedPc::printed() const {
    std::string out;
    for (const std::string& line : the_host().trace_lines()) {
        const std::string event = without_time(line);
        // rfind from position 0 matches only at the start of the event; substr(6) then drops
        // "print " and leaves the quoted text.
        if (event.rfind("print ", 0) == 0) out += unquote(event.substr(6));
    }
    return out;
}

std::uint64_t EmulatedPc::now() const {
    return the_host().now();
}

std::uint8_t EmulatedPc::pixel(int x, int y) const {
    return pc::pixel(x, y);
}

std::string EmulatedPc::text_row(int row) const {
    return pc::text_row(row);
}

void EmulatedPc::screenshot(const std::string& path) const {
    std::string error;
    if (!recording::write_png(path, host::Picture::of(pc::current_screen()), error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace korvane::testing
