// A trace of the run for any host: every event line the PC traces, written
// to a file with the wrapped host's time in milliseconds (real time in a
// window), in the format of the headless host's trace. When the file cannot
// be written, the run ends at once with output_failed_status.
#pragma once

#include <string>

#include "host/forwarding.h"
#include "host/output_file.h"

namespace korvane::host {

class TraceFile final : public Forwarding {
  public:
    TraceFile(Host& inner, const std::string& path);
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // False when the file could not be opened (see error()).
    bool ready() const { return ready_; }
    // Why it could not be opened or written ("FILE: REASON").
    const std::string& error() const { return file_.error(); }
    // Closes the file; false when it was not written in full.
    bool finish() { return file_.close(); }

    bool poll(InputEvent& event) override;
    void trace(std::string_view event) override;

  private:
    OutputFile file_;
    bool ready_ = false;
};

}  // namespace korvane::host
