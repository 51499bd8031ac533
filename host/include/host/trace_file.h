// A trace of the run for any host: every event line the PC traces, written
// to a file with the wrapped host's time in milliseconds (real time in a
// window), in the format of the headless host's trace.
#pragma once

#include <cstdio>
#include <string>

#include "host/forwarding.h"

namespace korvane::host {

class TraceFile final : public Forwarding {
  public:
    TraceFile(Host& inner, const std::string& path);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // False when the file could not be opened (see error()).
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void trace(std::string_view event) override;

  private:
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace korvane::host
