// Writing down the PC's questions and the answers, and a run so logged.
#include "tests/support/answer_log.h"

namespace korvane::testing {

using host::InputEvent;

// Passes questions on to the host through Forwarding and adds a line for each to lines_, in the
// order asked. Where the host returns an answer, the call comes first because the line records it,
// and the caller gets that same answer. run_logged puts such a log between one program run and its
// host, then hands back the lines.
bool AnswerLog::open_display() {
    const bool open = Forwarding::open_display();
    lines_.push_back(open ? "open yes" : "open no");
    return open;
}

bool AnswerLog::poll(InputEvent& event) {
    if (!Forwarding::poll(event)) {
        lines_.push_back("poll nothing");
        return false;
    }
    std::string line = "poll ";
    switch (event.kind) {
        case InputEvent::Kind::key:
            // As the keyboard reads it: the scan code only for a key
            // without a character code.
            line += "key " + std::to_string(event.ascii & 0xFF);
            // Ascii 65 gives "poll key 65"; ascii 0 with scan 72 gives "poll key 0 72".
            if ((event.ascii & 0xFF) == 0) line += " " + std::to_string(event.scan & 0xFF);
            break;
        case InputEvent::Kind::pointer:
            line += "pointer " + std::to_string(event.x) + " " + std::to_string(event.y);
            break;
        case InputEvent::Kind::button:
            line += "button " + std::to_string(static_cast<int>(event.button)) +
                    (event.down ? " down" : " up");
            break;
        case InputEvent::Kind::end:
            line += "end " + std::to_string(event.status);
            break;
    }
    lines_.push_back(line);
    return true;
}

void AnswerLog::wait(int ms) {
    // Written before the call, so the line stands even if the wait never returns.
    lines_.push_back("wait " + std::to_string(ms));
    Forwarding::wait(ms);
}

void AnswerLog::idle() {
    lines_.push_back("idle");
    Forwarding::idle();
}

std::uint64_t AnswerLog::millis() {
    const std::uint64_t ms = Forwarding::millis();
    lines_.push_back("millis " + std::to_string(ms));
    return ms;
}

std::int64_t AnswerLog::seconds() {
    const std::int64_t s = Forwarding::seconds();
    lines_.push_back("seconds " + std::to_string(s));
    return s;
}

LoggedRun run_logged(host::Host& host, int (*program)(), pc::Adapter adapter, bool mouse) {
    AnswerLog log(host);
    pc::MachineConfig config;
    config.adapter = adapter;
    config.mouse = mouse;
    config.echo = false;
    pc::power_on(log, config);
    LoggedRun run;
    run.status = pc::run_program(program);
    run.screen = host::Picture::of(pc::current_screen());
    // Copied before power_off, so nothing asked during shutdown gets into the answers.
    run.answers = log.lines();
    pc::power_off();
    return run;
}

std::vector<std::string> without_times(const std::vector<std::string>& lines) {
    std::vector<std::string> events;
    // Cuts through the first space: "120 idle" becomes "idle". Without a space, npos + 1 wraps to
    // 0 and the whole line stays.
    for (const std::string& line : lines) events.push_back(line.substr(line.find(' ') + 1));
    return events;
}

}  // namespace korvane::testing
