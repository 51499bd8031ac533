// Writing the trace of a run with the wrapped host's time.
#include "host/trace_file.h"

#include <cerrno>
#include <cstring>

namespace korvane::host {

TraceFile::TraceFile(Host& inner, const std::string& path) : Forwarding(inner) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error_ = path + ": " + std::strerror(errno);
}

TraceFile::~TraceFile() {
    if (file_) std::fclose(file_);
}

void TraceFile::trace(std::string_view event) {
    if (file_) {
        std::fprintf(file_, "%llu ", static_cast<unsigned long long>(inner().millis()));
        std::fwrite(event.data(), 1, event.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    Forwarding::trace(event);
}

}  // namespace korvane::host
