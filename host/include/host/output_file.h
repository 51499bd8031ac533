// A file of a run's output (a trace, a recording) written line by line.
// Every write and the close are checked, so that a disk that fills or a
// device that takes nothing is an error of the run, said and given its own
// exit status, not a file silently cut short.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "host/status.h"

namespace korvane::host {

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile() { close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens `path` for writing, emptied (or, with `append`, to write after
    // what it holds); false (and error() set) when it cannot be.
    bool open(const std::string& path, bool append = false);
    // Writes after what the file open as `descriptor` holds (a copy of the
    // descriptor is kept, the caller's stays its own); `path` names it in
    // errors. False (and error() set) when it cannot be.
    bool append_to(int descriptor, const std::string& path);
    // Writes `line` and a newline and flushes them, so that a run that ends
    // abruptly leaves its file up to there. Once a write has failed, the
    // file is closed and nothing more is written.
    void write_line(std::string_view line);
    // Closes the file; false when that, or a write before, failed.
    bool close();

    bool failed() const { return !error_.empty(); }
    // What went wrong first: "FILE: REASON".
    const std::string& error() const { return error_; }

  private:
    void fail(int error_number);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace korvane::host
