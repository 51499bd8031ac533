// Checking that the run's outputs can be opened, before any is emptied.
#include "writable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvane::app {
namespace {

// Errno for why `path` could not be opened to write, or 0.
int open_error(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        // A pipe, a device: opened and closed, the pipe's reader would see
        // its end, and a device may act on it.
        return access(path.c_str(), W_OK) == 0 ? 0 : errno;
    }
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return 0;
    }
    if (errno != ENOENT) return errno;
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A dangling link, or a file made meanwhile: its opening tells.
        return errno == EEXIST ? 0 : errno;
    }
    close(fd);
    unlink(path.c_str());
    return 0;
}

}  // namespace

std::string first_unwritable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (const int error = open_error(path)) return path + ": " + std::strerror(error);
    }
    return {};
}

}  // namespace korvane::app
