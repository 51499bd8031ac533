// A run's output file with every write checked.
#include "host/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvane::host {

// Writes lines to a stdio stream, flushing each one, and keeps the first error as text until the
// next opening. Both ways of opening close the old stream first and clear its error. A failed
// write drops the stream, and later lines are then ignored.
bool OutputFile::open(const std::string& path, bool append) {
    close();
    path_ = path;
    error_.clear();
    file_ = std::fopen(path.c_str(), append ? "a" : "w");
    if (!file_) fail(errno);
    return file_ != nullptr;
}

bool OutputFile::append_to(int descriptor, const std::string& path) {
    close();
    path_ = path;
    error_.clear();
    // fclose() also closes the descriptor under its stream, so the stream gets a duplicate and the
    // caller's stays open.
    const int copy = dup(descriptor);
    file_ = copy < 0 ? nullptr : fdopen(copy, "a");
    if (!file_) {
        fail(errno);
        if (copy >= 0) ::close(copy);
    }
    return file_ != nullptr;
}

void OutputFile::write_line(std::string_view line) {
    if (!file_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
        // Saved first, since fclose() may change errno.
        const int error_number = errno;
        std::fclose(file_);
        file_ = nullptr;
        fail(error_number);
    }
}

bool OutputFile::close() {
    if (file_) {
        std::FILE* file = file_;
        file_ = nullptr;
        if (std::fclose(file) != 0) fail(errno);
    }
    return !failed();
}

void OutputFile::fail(int error_number) {
    // An errno of 0 is reported as EIO.
    if (error_.empty()) error_ = path_ + ": " + std::strerror(error_number ? error_number : EIO);
}

}  // namespace korvane::host
