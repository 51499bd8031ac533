// Writing the trace of a run with the wrapped host's time.
#include "host/trace_file.h"

namespace korvane::host {

TraceFile::TraceFile(Host& inner, const std::string& path) : Forwarding(inner) {
    ready_ = file_.open(path);
}

bool TraceFile::poll(InputEvent& event) {
    if (!file_.failed()) return Forwarding::poll(event);
    event = InputEvent::end_of_run(output_failed_status);
    return true;
}

void TraceFile::trace(std::string_view event) {
    std::string line = std::to_string(inner().millis());
    line += ' ';
    line += event;
    file_.write_line(line);
    Forwarding::trace(event);
}

}  // namespace korvane::host
